// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_reading.hpp"

#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using calc::ReadStatus;

// Pins down which texts count as a number and which double they give. Each row hands its text and
// decimal separator to readNumber and compares the status, then the value if the reading
// succeeded. Accepted are an optional sign, digits with a decimal mark, an exponent, and spaces or
// tabs around them. Two further tests cover what a row cannot: the process locale and a very long
// input.
struct ReadCase {
    // A std::string and not a char pointer, so that a row can hold a null character: "1\0" with
    // length 2 must be refused, whereas a pointer would end at the null and read as a plain 1.
    std::string text;
    const char* separator;
    ReadStatus status;
    double value;
};

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, AcceptsPlainDecimalsOnly) {
    const ReadCase& example = GetParam();
    // The calc:: prefix is needed, as plain Reading names the fixture here.
    const calc::Reading reading = calc::readNumber(example.text, example.separator);
    EXPECT_EQ(reading.status, example.status) << '"' << example.text << '"';
    // Rows that fail carry 0 as a filler value, which is not compared.
    if (example.status == ReadStatus::Ok) {
        EXPECT_EQ(reading.value, example.value) << '"' << example.text << '"';
    }
}

constexpr auto ok = ReadStatus::Ok;
constexpr auto bad = ReadStatus::NotANumber;

INSTANTIATE_TEST_SUITE_P(
    Syntax, Reading,
    testing::Values(
        ReadCase{"4.7", ".", ok, 4.7}, ReadCase{"-10", ".", ok, -10.0},
        ReadCase{"+10", ".", ok, 10.0}, ReadCase{".5", ".", ok, 0.5},
        ReadCase{"10.", ".", ok, 10.0}, ReadCase{"2.2e1", ".", ok, 22.0},
        ReadCase{"2.2E-1", ".", ok, 0.22}, ReadCase{"1e+3", ".", ok, 1000.0},
        ReadCase{"  4.7 ", ".", ok, 4.7}, ReadCase{"\t-.5\t", ".", ok, -0.5},
        ReadCase{"007", ".", ok, 7.0},
        // the caller's decimal separator, beside the point
        ReadCase{"4,7", ",", ok, 4.7}, ReadCase{"4.7", ",", ok, 4.7}, ReadCase{",5", ",", ok, 0.5},
        ReadCase{"4\u066b7", "\u066b", ok, 4.7}, ReadCase{"4,7", ".", bad, 0},
        // not numbers
        ReadCase{"", ".", bad, 0}, ReadCase{" ", ".", bad, 0}, ReadCase{"-", ".", bad, 0},
        ReadCase{".", ".", bad, 0}, ReadCase{"-.", ".", bad, 0}, ReadCase{"e5", ".", bad, 0},
        ReadCase{"1e", ".", bad, 0}, ReadCase{"1e+", ".", bad, 0}, ReadCase{"+-1", ".", bad, 0},
        ReadCase{"1 000", ".", bad, 0}, ReadCase{"1,000", ".", bad, 0},
        ReadCase{"1,000.5", ",", bad, 0}, ReadCase{"1.2.3", ".", bad, 0},
        ReadCase{"inf", ".", bad, 0}, ReadCase{"-infinity", ".", bad, 0},
        ReadCase{"nan", ".", bad, 0}, ReadCase{"0x10", ".", bad, 0}, ReadCase{"&H10", ".", bad, 0},
        ReadCase{"10k", ".", bad, 0}, ReadCase{std::string("1\0", 2), ".", bad, 0},
        ReadCase{"\u0661\u0662", ".", bad, 0}, ReadCase{"4.7\n", ".", bad, 0},
        // a separator that could be part of a number is not used
        ReadCase{"1e5", "e", ok, 100000.0}, ReadCase{"15", "5", ok, 15.0},
        // out of the range of a double
        ReadCase{"1e999", ".", ReadStatus::OutOfRange, 0},
        ReadCase{"-1e999", ".", ReadStatus::OutOfRange, 0},
        ReadCase{"1e-999", ".", ReadStatus::OutOfRange, 0},
        ReadCase{std::string(400, '9'), ".", ReadStatus::OutOfRange, 0}),
    [](const testing::TestParamInfo<ReadCase>& info) {
        // Cuts the name to 24 characters, or the row of 400 nines would have all of them in its
        // name. Shorter texts, even empty ones, pass whole.
        return support::testName(
            info.index, {std::string_view(info.param.text).substr(0, 24), info.param.separator});
    });

TEST(ReadingLocale, DoesNotDependOnTheProcessLocale) {
    // A comma locale for the C library must not change what the point means.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no comma locale installed";
    }
    EXPECT_EQ(calc::readNumber("4.7").value, 4.7);
    EXPECT_EQ(calc::readNumber("4,7").status, ReadStatus::NotANumber);
    // The locale belongs to the whole process, so it is put back for later tests. The checks above
    // are EXPECT and not ASSERT so that a failure still reaches this line.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(ReadingLength, HandlesAHugeDigitString) {
    // 0.111... with a million ones is 1/9 to far more digits than a double holds.
    const std::string digits = "0." + std::string(1'000'000, '1');
    const calc::Reading reading = calc::readNumber(digits);
    ASSERT_EQ(reading.status, ReadStatus::Ok);
    EXPECT_DOUBLE_EQ(reading.value, 1.0 / 9.0);
}

} // namespace
