// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/text_quoting.hpp"
#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace std::string_view_literals;

// Compares calc::jsonString and calc::csvField with expected text written out by hand, so the
// expectation shares no code with what it checks. One parameterized test takes a table row, quotes
// its raw text both ways and compares the whole results. The texts are sv literals, whose length
// comes from the literal and not from a terminating NUL, so the row with a NUL in the middle is
// compared past that character.
struct QuotingCase {
    const char* name;
    std::string_view text;
    std::string_view json; // as JSON writes it, by hand
    std::string_view csv;  // as CSV writes it, by hand
};

class Quoting : public testing::TestWithParam<QuotingCase> {};

TEST_P(Quoting, EachFormatWritesTheTextSoThatItReadsBackAsItself) {
    const QuotingCase& c = GetParam();
    EXPECT_EQ(calc::jsonString(c.text), c.json);
    // CSV quotes are expected just where the text holds a comma, a double quote, a line feed or a
    // carriage return, and inner quotes are doubled: a "b" becomes "a ""b""". A tab or a NUL stays
    // bare.
    EXPECT_EQ(calc::csvField(c.text), c.csv);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Quoting,
    testing::Values(QuotingCase{"Empty", ""sv, R"("")"sv, ""sv},
                    QuotingCase{"Plain", "R 75 Ohms; 2C 13 uF"sv, R"("R 75 Ohms; 2C 13 uF")"sv,
                                "R 75 Ohms; 2C 13 uF"sv},
                    QuotingCase{"Quote", R"(a "b")"sv, R"("a \"b\"")"sv, R"("a ""b""")"sv},
                    QuotingCase{"Backslash", R"(a\b)"sv, R"("a\\b")"sv, R"(a\b)"sv},
                    QuotingCase{"Comma", "1,5"sv, R"("1,5")"sv, R"("1,5")"sv},
                    QuotingCase{"LineFeed", "a\nb"sv, R"("a\u000ab")"sv, "\"a\nb\""sv},
                    QuotingCase{"CarriageReturn", "a\rb"sv, R"("a\u000db")"sv, "\"a\rb\""sv},
                    QuotingCase{"Tab", "a\tb"sv, R"("a\u0009b")"sv, "a\tb"sv},
                    QuotingCase{"Nul", "a\0b"sv, R"("a\u0000b")"sv, "a\0b"sv},
                    QuotingCase{"LastControl", "\x1f"sv, R"("\u001f")"sv, "\x1f"sv},
                    QuotingCase{"SpaceAndDeleteAsThey", " \x7f"sv, "\" \x7f\""sv, " \x7f"sv},
                    QuotingCase{"NotAscii", "Ω über"sv, R"("Ω über")"sv, "Ω über"sv},
                    QuotingCase{"All", "\",\\\r\n"sv, R"("\",\\\u000d\u000a")"sv,
                                "\"\"\",\\\r\n\""sv}),
    [](const testing::TestParamInfo<QuotingCase>& info) {
        return support::testName(info.index, {info.param.name});
    });

} // namespace
