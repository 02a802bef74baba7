// SPDX-License-Identifier: GPL-3.0-or-later
// The band of the sum's level that part tolerances give.
#include "calc/crossover_design.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 1000 Hz from 10 kOhms: build 1 of E24 resistors and E12 capacitors.
calc::CrossoverBuild bestBuild(calc::Alignment alignment) {
    // In Hz, ohms and farads; the capacitance comes to about 11.25 nF.
    const calc::Quantities target{1000, 10000, 1 / (2 * 3.141592654 * 1.414213562 * 1000 * 10000)};
    const auto builds = calc::designCrossovers({target,
                                                calc::Box::Capacitance,
                                                {calc::Series::E24, calc::Series::E12},
                                                alignment,
                                                std::nullopt,
                                                1});
    // A function that returns a value cannot use ASSERT_TRUE, so a failure is only recorded here.
    EXPECT_TRUE(builds.ok());
    return builds.value().front();
}

// The order matters: the last checks of the widening test use index 3 as the 1000 Hz crossover.
const double hertz[] = {100, 500, 937.83, 1000, 2000, 10000};

struct Case {
    const char* name;
    calc::Alignment alignment;
};

class SumBand : public testing::TestWithParam<Case> {};

// With tolerances of zero no part can move, so the 5 % and 95 % levels must both fall on the
// nominal sum. The 1e-9 dB leaves room for rounding between the two ways of computing it.
TEST_P(SumBand, WithoutToleranceIsTheBuildsOwnSum) {
    const calc::CrossoverBuild build = bestBuild(GetParam().alignment);
    const calc::Crossover crossover = calc::crossoverOf(build, GetParam().alignment);
    const auto nominal = calc::sampleResponse(crossover, GetParam().alignment, hertz);
    const auto band = calc::sumLevelBand(build, GetParam().alignment, {0, 0}, hertz, 50);
    // Guards the indexing of hertz and nominal by the size of the band.
    ASSERT_EQ(band.size(), std::size(hertz));
    for (std::size_t i = 0; i < band.size(); ++i) {
        EXPECT_EQ(band[i].hertz, hertz[i]);
        EXPECT_NEAR(band[i].p5Db, nominal[i].sumDb, 1e-9) << hertz[i];
        EXPECT_NEAR(band[i].p95Db, nominal[i].sumDb, 1e-9) << hertz[i];
    }
}

// The looser band must enclose the tighter one strictly at all six frequencies. The third call
// repeats the second with the same arguments, and its results are compared exactly, so both the
// seed and the order of the random draws have to stay the same from call to call.
TEST_P(SumBand, WidensWithTheTolerancesAndRepeatsItself) {
    const calc::CrossoverBuild build = bestBuild(GetParam().alignment);
    const auto tight = calc::sumLevelBand(build, GetParam().alignment, {1, 1}, hertz, 2000);
    const auto loose = calc::sumLevelBand(build, GetParam().alignment, {5, 10}, hertz, 2000);
    const auto again = calc::sumLevelBand(build, GetParam().alignment, {5, 10}, hertz, 2000);
    for (std::size_t i = 0; i < std::size(hertz); ++i) {
        // The strict comparison also shows that 1 % parts already spread the level, so the band
        // has not collapsed to a line.
        EXPECT_LT(tight[i].p5Db, tight[i].p95Db) << hertz[i];
        EXPECT_LT(loose[i].p5Db, tight[i].p5Db) << hertz[i];
        EXPECT_GT(loose[i].p95Db, tight[i].p95Db) << hertz[i];
        EXPECT_EQ(loose[i].p5Db, again[i].p5Db) << "a fixed seed";
        EXPECT_EQ(loose[i].p95Db, again[i].p95Db) << "a fixed seed";
    }
    // Near the crossover real parts leave a dip or a bump of a fraction of a dB, not more.
    EXPECT_GT(loose[3].p5Db, -3);
    // Together with the line above this keeps the band at 1000 Hz within 3 dB of zero, even with
    // the {5, 10} tolerances.
    EXPECT_LT(loose[3].p95Db, 3);
}

INSTANTIATE_TEST_SUITE_P(Alignments, SumBand,
                         testing::Values(Case{"TwentyFourDb", calc::Alignment::TwentyFourDb},
                                         Case{"TwelveDb", calc::Alignment::TwelveDb}),
                         [](const testing::TestParamInfo<Case>& info) {
                             // The names are unique and contain only letters, as googletest
                             // requires, so they need no index.
                             return std::string(info.param.name);
                         });

} // namespace
