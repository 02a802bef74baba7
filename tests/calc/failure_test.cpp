// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/results_text.hpp"

#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using calc::Alignment;
using calc::Box;
using calc::FailureKind;

// Gives the calculation entries it must refuse and checks which kind of failure comes back, which
// box is blamed and how the message reads. Each table row passes through calculateResultsText, the
// path that reads the text, calculates and formats, so a row can fail at any of these stages. The
// section is the low pass throughout. A separate test at the end bounds the length of the message
// for a huge entry.
struct FailureCase {
    // The entries are raw text. An empty string means not given, but a blank counts as given: " "
    // beside two numbers makes three entries, and beside one number it fails as not a number.
    std::string frequency;
    std::string resistance;
    std::string capacitance;
    Alignment alignment;
    FailureKind kind;
    // Not compared for WrongEntryCount, where the rows carry Box::Frequency only to fill the
    // field.
    Box box;
    const char* message;
};

class Failures : public testing::TestWithParam<FailureCase> {};

TEST_P(Failures, NameTheBoxAndTheProblem) {
    const FailureCase& example = GetParam();
    const auto text =
        calc::calculateResultsText({example.frequency, example.resistance, example.capacitance},
                                   example.alignment, calc::Section::LowPass);
    // Stops here on success, because failure() is read below; the unexpected text is printed
    // instead.
    ASSERT_FALSE(text.ok()) << text.value();
    EXPECT_EQ(text.failure().kind, example.kind);
    // A wrong count concerns the entries together, so no single box is checked for it.
    if (example.kind != FailureKind::WrongEntryCount) {
        EXPECT_EQ(text.failure().box, example.box);
    }
    EXPECT_EQ(calc::message(text.failure()), example.message);
}

constexpr auto twelve = Alignment::TwelveDb;
constexpr auto twentyFour = Alignment::TwentyFourDb;
const char* const countMessage = "You must enter two values only. A frequency, plus *either* a "
                                 "preferred resistance or capacitance, or a resistance and "
                                 "capacitance";

// Out-of-range rows fail at different steps. 1e306 kOhms would be 1e309 ohms, above the largest
// double of about 1.8e308, and 1e-320 nF would be 1e-329 F, below the smallest positive one: both
// are NumberOutOfRange. With 1e-300 Hz and 1e-10 kOhms the capacitance is about 1.6e306 F, still
// finite, but it overflows when turned into nF, so that row is ResultOutOfRange.
INSTANTIATE_TEST_SUITE_P(
    Table, Failures,
    testing::Values(
        FailureCase{"", "", "", twentyFour, FailureKind::WrongEntryCount, Box::Frequency,
                    countMessage},
        FailureCase{"1000", "", "", twentyFour, FailureKind::WrongEntryCount, Box::Frequency,
                    countMessage},
        FailureCase{"1000", "10", " ", twelve, FailureKind::WrongEntryCount, Box::Frequency,
                    countMessage},
        FailureCase{" ", "10", "", twentyFour, FailureKind::NotANumber, Box::Frequency,
                    "The x'over frequency must be a number."},
        FailureCase{"1000", "ten", "", twentyFour, FailureKind::NotANumber, Box::Resistance,
                    "The preferred resistance must be a number."},
        FailureCase{"1000", "", "4.7n", twentyFour, FailureKind::NotANumber, Box::Capacitance,
                    "The preferred capacitance must be a number."},
        FailureCase{"", "10", " ", twelve, FailureKind::NotANumber, Box::Capacitance,
                    "The preferred capacitance must be a number."},
        FailureCase{"1000", "0", "", twentyFour, FailureKind::ZeroDivisor, Box::Resistance,
                    "The preferred resistance must not be 0."},
        FailureCase{"1000", "", "-0.0", twelve, FailureKind::ZeroDivisor, Box::Capacitance,
                    "The preferred capacitance must not be 0."},
        FailureCase{"", "0", "10", twentyFour, FailureKind::ZeroDivisor, Box::Resistance,
                    "The preferred resistance must not be 0."},
        FailureCase{"", "10", "0", twelve, FailureKind::ZeroDivisor, Box::Capacitance,
                    "The preferred capacitance must not be 0."},
        FailureCase{"0", "10", "", twentyFour, FailureKind::FrequencyNotPositive, Box::Frequency,
                    "The x'over frequency must be above 0."},
        FailureCase{"-50", "", "10", twelve, FailureKind::FrequencyNotPositive, Box::Frequency,
                    "The x'over frequency must be above 0."},
        FailureCase{"1e999", "10", "", twelve, FailureKind::NumberOutOfRange, Box::Frequency,
                    "The x'over frequency is too large or too small to calculate with."},
        FailureCase{"1000", "1e306", "", twelve, FailureKind::NumberOutOfRange, Box::Resistance,
                    "The preferred resistance is too large or too small to calculate with."},
        FailureCase{"1000", "", "1e-320", twelve, FailureKind::NumberOutOfRange, Box::Capacitance,
                    "The preferred capacitance is too large or too small to calculate with."},
        FailureCase{"1e300", "1e10", "", twelve, FailureKind::ResultOutOfRange, Box::Capacitance,
                    "The capacitance is too large or too small to show."},
        FailureCase{"1e-300", "", "1e-200", twentyFour, FailureKind::ResultOutOfRange,
                    Box::Resistance, "The resistance is too large or too small to show."},
        FailureCase{"", "1e-300", "1e-10", twelve, FailureKind::ResultOutOfRange, Box::Frequency,
                    "The frequency is too large or too small to show."},
        FailureCase{"1e-300", "1e-10", "", twelve, FailureKind::ResultOutOfRange, Box::Capacitance,
                    "The capacitance is too large or too small to show."}),
    [](const testing::TestParamInfo<FailureCase>& info) {
        const FailureCase& c = info.param;
        // Googletest needs unique names made of letters, digits and underscores, so the entries
        // cannot be used as typed; the index is passed along because several rows have similar
        // entries.
        return support::testName(info.index,
                                 {support::entriesWords(c.frequency, c.resistance, c.capacitance),
                                  support::alignmentName(c.alignment)});
    });

TEST(FailureMessages, StayShortWhateverWasTyped) {
    // A million characters that are no number. The expected message has 42 characters, so the
    // limit of 80 leaves room for rewording but not for echoing the entry.
    const std::string huge(1'000'000, 'x');
    const auto text =
        calc::calculateResultsText({"1000", huge, ""}, twentyFour, calc::Section::LowPass);
    ASSERT_FALSE(text.ok());
    EXPECT_LT(calc::message(text.failure()).size(), 80u);
}

} // namespace
