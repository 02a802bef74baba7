// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/results_text.hpp"

#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

namespace {

using calc::Alignment;
using calc::Section;

// Compares the results text with strings worked out beforehand, line ends and spaces included.
// Each row's typed entries, alignment and section go through calculateResultsText, which covers
// both the calculation and the wording. The last test calls resultsText with quantities already in
// hertz, ohms and farads, so it can pass sizes that fail only when they are converted for display.
struct WorkedExample {
    const char* frequency;
    const char* resistance;
    const char* capacitance;
    Alignment alignment;
    Section section;
    const char* text;
};

class WorkedExamples : public testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExamples, MatchCharacterForCharacter) {
    const WorkedExample& example = GetParam();
    // Entries are typed in hertz, k ohms and nF: 1000 and 10 at 12 dB give C = 1 / (2 pi x 1000 x
    // 10000) = 15.92 nF.
    const auto text =
        calc::calculateResultsText({example.frequency, example.resistance, example.capacitance},
                                   example.alignment, example.section);
    // ASSERT rather than EXPECT, because value() below may only be read on success; the failure's
    // message says why a row was refused.
    ASSERT_TRUE(text.ok()) << calc::message(text.failure());
    EXPECT_EQ(text.value(), example.text);
}

// Doubled parts come from the unrounded value, not from the line above them: C is 11.25395 nF,
// shown as 11.25, while 2C is 22.5079 and so shown as 22.51, not 22.5.
INSTANTIATE_TEST_SUITE_P(
    Results, WorkedExamples,
    testing::Values(
        WorkedExample{"1000", "10", "", Alignment::TwentyFourDb, Section::LowPass,
                      "Frequency = 1000. Hz\r\n\r\n  R = 10. k Ohms\r\n  C = 11.25 nF\r\n"
                      "2C = 22.51 nF\r\n"},
        WorkedExample{"1000", "10", "", Alignment::TwentyFourDb, Section::HighPass,
                      "Frequency = 1000. Hz\r\n\r\n  R = 10. k Ohms\r\n2R = 20. k Ohms\r\n"
                      "  C = 11.25 nF\r\n"},
        WorkedExample{"1000", "", "10", Alignment::TwentyFourDb, Section::HighPass,
                      "Frequency = 1000. Hz\r\n\r\n  R = 11.25 k Ohms\r\n2R = 22.51 k Ohms\r\n"
                      "  C = 10. nF\r\n"},
        WorkedExample{"", "10", "10", Alignment::TwelveDb, Section::LowPass,
                      "Frequency = 1591.55 Hz\r\n\r\n  R = 10. k Ohms\r\n  C = 10. nF\r\n"},
        WorkedExample{"", "10", "10", Alignment::TwelveDb, Section::HighPass,
                      "Frequency = 1591.55 Hz\r\n\r\n  R = 10. k Ohms\r\n  C = 10. nF\r\n"},
        WorkedExample{"", "2.2", "4.7", Alignment::TwentyFourDb, Section::HighPass,
                      "Frequency = 10883.9 Hz\r\n\r\n  R = 2.2 k Ohms\r\n2R = 4.4 k Ohms\r\n"
                      "  C = 4.7 nF\r\n"},
        WorkedExample{"100000", "10", "", Alignment::TwelveDb, Section::LowPass,
                      "Frequency = 100000. Hz\r\n\r\n  R = 10. k Ohms\r\n  C = .16 nF\r\n"},
        WorkedExample{"10", "", "10", Alignment::TwelveDb, Section::LowPass,
                      "Frequency = 10. Hz\r\n\r\n  R = 1591.55 k Ohms\r\n  C = 10. nF\r\n"},
        // Four stages: the unequal parts 2Q x and / 2Q of C = 1 / (2 pi F R), Q 0.5412 and
        // 1.3066, worked out by hand.
        WorkedExample{"1000", "10", "", Alignment::FortyEightDb, Section::LowPass,
                      "Frequency = 1000. Hz\r\n\r\n  R = 10. k Ohms\r\n  C = 15.92 nF\r\n"
                      "Cf1 = 17.23 nF\r\nCg1 = 14.7 nF\r\nCf2 = 41.59 nF\r\nCg2 = 6.09 nF\r\n"},
        WorkedExample{"1000", "10", "", Alignment::FortyEightDb, Section::HighPass,
                      "Frequency = 1000. Hz\r\n\r\n  R = 10. k Ohms\r\nRf1 = 9.24 k Ohms\r\n"
                      "Rg1 = 10.82 k Ohms\r\nRf2 = 3.83 k Ohms\r\nRg2 = 26.13 k Ohms\r\n"
                      "  C = 15.92 nF\r\n"},
        WorkedExample{"", "2.2", "4.7", Alignment::FortyEightDb, Section::HighPass,
                      "Frequency = 15392.16 Hz\r\n\r\n  R = 2.2 k Ohms\r\nRf1 = 2.03 k Ohms\r\n"
                      "Rg1 = 2.38 k Ohms\r\nRf2 = .84 k Ohms\r\nRg2 = 5.75 k Ohms\r\n"
                      "  C = 4.7 nF\r\n"},
        // A negative resistance is computed as it stands and shown with its sign.
        WorkedExample{"1000", "-10", "", Alignment::TwelveDb, Section::LowPass,
                      "Frequency = 1000. Hz\r\n\r\n  R = -10. k Ohms\r\n  C = -15.92 nF\r\n"}),
    [](const testing::TestParamInfo<WorkedExample>& info) {
        const WorkedExample& c = info.param;
        // GoogleTest needs unique names within a suite. Some rows differ only in their section, so
        // alignment and section join the entries in the name.
        return support::testName(
            info.index, {support::entriesWords(c.frequency, c.resistance, c.capacitance),
                         support::alignmentName(c.alignment), support::sectionName(c.section)});
    });

// The doubling has to happen in ohms for this failure: 2 x 1.5e308 exceeds the largest double,
// about 1.8e308, whereas dividing by 1000 first would leave a finite 3e305 k ohms. The failure
// must also name the box whose value went out of range.
TEST(ResultsText, FailsWhenAUnitConversionOverflows) {
    // 2R of a resistance near the top of the double range is not finite.
    const auto text =
        calc::resultsText({1000.0, 1.5e308, 1e-9}, Alignment::TwentyFourDb, Section::HighPass);
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.failure(),
              (calc::Failure{calc::FailureKind::ResultOutOfRange, calc::Box::Resistance}));

    // 1e300 farads is finite, but in nF it is 1e309, past the largest double. At 12 dB no part is
    // doubled, so the unit conversion alone causes this failure.
    const auto nano =
        calc::resultsText({1000.0, 1.0, 1e300}, Alignment::TwelveDb, Section::LowPass);
    ASSERT_FALSE(nano.ok());
    EXPECT_EQ(nano.failure(),
              (calc::Failure{calc::FailureKind::ResultOutOfRange, calc::Box::Capacitance}));
}

} // namespace
