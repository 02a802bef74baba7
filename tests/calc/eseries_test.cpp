// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/eseries.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using calc::Series;

// Checks the E-series tables and the functions that search them. The tables hold one decade as
// three-digit integers, 470 standing for 4.7 in E6 too, and are tested by length, by nesting,
// against listed values and against the rounded formula with its exceptions. The last tests cover
// lookup by name and the nearest value, which may lie in the next decade.
std::vector<int> everyOther(std::span<const int> values) {
    std::vector<int> out;
    for (std::size_t i = 0; i < values.size(); i += 2) {
        out.push_back(values[i]);
    }
    return out;
}

// std::span has no operator==, so the values are copied into a vector that EXPECT_EQ can compare
// and print.
std::vector<int> asVector(std::span<const int> values) {
    return {values.begin(), values.end()};
}

TEST(Series, HaveTheirLengths) {
    EXPECT_EQ(calc::seriesValues(Series::E6).size(), 6u);
    EXPECT_EQ(calc::seriesValues(Series::E12).size(), 12u);
    EXPECT_EQ(calc::seriesValues(Series::E24).size(), 24u);
    EXPECT_EQ(calc::seriesValues(Series::E48).size(), 48u);
    EXPECT_EQ(calc::seriesValues(Series::E96).size(), 96u);
    EXPECT_EQ(calc::seriesValues(Series::E192).size(), 192u);
}

// The chain breaks between E24 and E48, so that pair is left out: E24 is rounded to two digits and
// E48 to three, which gives 120 in the one and 121 in the other at the same place.
TEST(Series, EachIsEveryOtherValueOfTheNext) {
    EXPECT_EQ(asVector(calc::seriesValues(Series::E6)),
              everyOther(calc::seriesValues(Series::E12)));
    EXPECT_EQ(asVector(calc::seriesValues(Series::E12)),
              everyOther(calc::seriesValues(Series::E24)));
    EXPECT_EQ(asVector(calc::seriesValues(Series::E48)),
              everyOther(calc::seriesValues(Series::E96)));
    EXPECT_EQ(asVector(calc::seriesValues(Series::E96)),
              everyOther(calc::seriesValues(Series::E192)));
}

TEST(Series, AreTheStandardsListNotTheRoundedFormula) {
    EXPECT_EQ(asVector(calc::seriesValues(Series::E24)),
              (std::vector<int>{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910}));
    // Where the list departs from round(10^(i/192)): 919 would be the formula's value.
    const auto e192 = calc::seriesValues(Series::E192);
    ASSERT_EQ(e192.size(), 192u);
    EXPECT_EQ(e192[185], 920);
    EXPECT_EQ(std::lround(100 * std::pow(10.0, 185 / 192.0)), 919);
    // And the three-digit series rise strictly within the decade.
    for (const Series series : {Series::E48, Series::E96, Series::E192}) {
        const auto values = calc::seriesValues(series);
        // front() on an empty span is undefined, hence an assertion.
        ASSERT_FALSE(values.empty());
        for (std::size_t i = 1; i < values.size(); ++i) {
            EXPECT_LT(values[i - 1], values[i]);
        }
        EXPECT_EQ(values.front(), 100);
    }
    // These sizes make the fixed indices 95 and 47 below valid; both are the last entry of their
    // series.
    ASSERT_EQ(calc::seriesValues(Series::E96).size(), 96u);
    ASSERT_EQ(calc::seriesValues(Series::E48).size(), 48u);
    EXPECT_EQ(calc::seriesValues(Series::E96)[95], 976);
    EXPECT_EQ(calc::seriesValues(Series::E48)[47], 953);
}

// An oracle independent of the tables: round(10^(i/n)) to two significant digits (E6 to E24)
// or three (E48 to E192), but for the values IEC 60063 lists apart from the formula.
TEST(Series, AreTheRoundedFormulaButForTheStandardsExceptions) {
    struct Exceptions {
        Series series;
        int count;
        std::vector<std::pair<int, int>> listed; // index, value
    };
    const std::vector<Exceptions> all{
        {Series::E6, 6, {{3, 330}, {4, 470}}},
        {Series::E12, 12, {{5, 270}, {6, 330}, {7, 390}, {8, 470}, {11, 820}}},
        {Series::E24,
         24,
         {{10, 270}, {11, 300}, {12, 330}, {13, 360}, {14, 390}, {15, 430}, {16, 470}, {22, 820}}},
        {Series::E48, 48, {}},
        {Series::E96, 96, {}},
        {Series::E192, 192, {{185, 920}}},
    };
    for (const Exceptions& e : all) {
        const auto values = calc::seriesValues(e.series);
        ASSERT_EQ(values.size(), std::size_t(e.count));
        // Two-digit series are rounded at scale 10 and then brought to three digits by 100 /
        // scale. E6 at index 3 gives 10 * 10^(3/6) = 31.6, so 32 and then 320, which the listed
        // 330 replaces.
        const int scale = e.count <= 24 ? 10 : 100;
        for (int i = 0; i < e.count; ++i) {
            int want =
                int(std::lround(scale * std::pow(10.0, double(i) / e.count))) * (100 / scale);
            // An index that is not listed keeps the formula's value, so a wrong table entry cannot
            // pass unless it is also entered as an exception.
            for (const auto& [index, value] : e.listed) {
                want = index == i ? value : want;
            }
            EXPECT_EQ(values[std::size_t(i)], want) << calc::seriesName(e.series) << " #" << i;
        }
    }
}

TEST(Series, AreFoundByName) {
    EXPECT_EQ(calc::seriesNamed("E96"), Series::E96);
    EXPECT_EQ(calc::seriesNamed("E7"), std::nullopt);
    // Names are matched with their case, and an unknown one gives nullopt, not a default series.
    EXPECT_EQ(calc::seriesNamed("e24"), std::nullopt);
    EXPECT_EQ(calc::seriesName(Series::E192), "E192");
}

TEST(Series, NearestValueAcrossDecades) {
    EXPECT_DOUBLE_EQ(calc::nearestInSeries(22.5e-9, Series::E12), 22e-9);
    // The neighbours are 8.2 k and the first value of the next decade, 10 k, so the search must
    // look past the end of the table.
    EXPECT_DOUBLE_EQ(calc::nearestInSeries(9.6e3, Series::E12), 10e3);
    EXPECT_DOUBLE_EQ(calc::nearestInSeries(2.0e-8, Series::E24), 2.0e-8);
    // E192 goes from 102 straight to 104. 1.025 is nearer to 1.02 and 1.035 to 1.04, so the two
    // lines test both sides of that gap.
    EXPECT_DOUBLE_EQ(calc::nearestInSeries(1.025e5, Series::E192), 1.02e5);
    EXPECT_DOUBLE_EQ(calc::nearestInSeries(1.035e5, Series::E192), 1.04e5);
    // 220 times 10^-10. EXPECT_EQ asks for the same double as the literal, while EXPECT_DOUBLE_EQ
    // above allows a few units in the last place.
    EXPECT_EQ(calc::scaledValue(220, -10), 2.2e-8);
}

} // namespace
