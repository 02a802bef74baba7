// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_pattern.hpp"

#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

namespace {

struct PatternCase {
    double value;
    const char* text;
};

class Patterns : public testing::TestWithParam<PatternCase> {};

// The count of placeholders before the point neither pads nor limits, so both patterns agree.
TEST_P(Patterns, WriteTheValueWithTwoDecimalsAtMost) {
    EXPECT_EQ(calc::formatWithPattern(GetParam().value, calc::frequencyPattern), GetParam().text);
    EXPECT_EQ(calc::formatWithPattern(GetParam().value, calc::componentPattern), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Patterns,
    testing::Values(
        // whole values keep their point; trailing zeros are dropped
        PatternCase{10.0, "10."}, PatternCase{2.2, "2.2"}, PatternCase{1125.395395, "1125.4"},
        PatternCase{1591.549431, "1591.55"}, PatternCase{10883.901308958762, "10883.9"},
        // below 1 there is no digit before the point
        PatternCase{0.159154943, ".16"}, PatternCase{0.5, ".5"}, PatternCase{0.995, "1."},
        // ties go away from zero, judged on 15 significant digits
        PatternCase{0.125, ".13"}, PatternCase{2.675, "2.68"}, PatternCase{1.005, "1.01"},
        PatternCase{-2.675, "-2.68"}, PatternCase{0.005, ".01"}, PatternCase{99.995, "100."},
        PatternCase{1.0049999999999, "1."},
        // more integer digits than placeholders are all written
        PatternCase{1234567.891, "1234567.89"}, PatternCase{1e20, "100000000000000000000."},
        PatternCase{123456789012345678.0, "123456789012346000."},
        // negatives
        PatternCase{-10.0, "-10."}, PatternCase{-0.159154943, "-.16"},
        // values that round to 0 are written "0.", without a sign
        PatternCase{0.0, "0."}, PatternCase{0.004999, "0."}, PatternCase{-0.004, "0."},
        PatternCase{-0.0, "0."}, PatternCase{1e-300, "0."}, PatternCase{4.9e-324, "0."}),
    [](const testing::TestParamInfo<PatternCase>& info) {
        return support::testName(info.index, {info.param.text});
    });

TEST(PatternPlaces, FollowThePlaceholdersAfterThePoint) {
    EXPECT_EQ(calc::formatWithPattern(2.675, "#.#"), "2.7");
    EXPECT_EQ(calc::formatWithPattern(2.675, "#"), "3.");
    EXPECT_EQ(calc::formatWithPattern(0.0004, "#.###"), "0.");
    EXPECT_EQ(calc::formatWithPattern(0.0005, "#.###"), ".001");
}

} // namespace
