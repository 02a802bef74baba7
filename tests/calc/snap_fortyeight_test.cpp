// SPDX-License-Identifier: GPL-3.0-or-later
// 48 dB/octave crossovers from standard parts: each stage's pair from its series, the Q shown
// being the one its parts give, the ranking the same on every run, the spread drawn around the
// parts as built.
#include "calc/build_metrics.hpp"
#include "calc/crossover_design.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using calc::Alignment;
using calc::Box;
using calc::Series;

// One decade of each series as three significant digits, as the series tables list them.
std::vector<int> digitsOf(Series series) {
    switch (series) {
    case Series::E6:
        return {100, 150, 220, 330, 470, 680};
    case Series::E12:
        return {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
    case Series::E24:
        return {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
    default:
        return {};
    }
}

bool inSeries(double value, Series series) {
    const double scaled = value / std::pow(10.0, std::floor(std::log10(value)) - 2);
    const std::vector<int> digits = digitsOf(series);
    return std::any_of(digits.begin(), digits.end(), [scaled](int d) {
        return std::fabs(scaled - d) < 1e-6 * d || std::fabs(scaled - 10 * d) < 1e-6 * d;
    });
}

// The closed formulas of a unity-gain Sallen-Key stage: r1, r2 in a row (a low pass) or c1, c2
// (a high pass), c1 or r1 the feedback part, c2 or r2 to ground.
double lowPassQ(double r1, double r2, double c1, double c2) {
    return std::sqrt(r1 * r2 * c1 * c2) / (c2 * (r1 + r2));
}
double highPassQ(double r1, double r2, double c1, double c2) {
    return std::sqrt(r1 * r2 * c1 * c2) / (r1 * (c1 + c2));
}
double stageHertz(double r1, double r2, double c1, double c2) {
    return 1 / (2 * std::numbers::pi * std::sqrt(r1 * r2 * c1 * c2));
}

// A fourth-order Butterworth's pole qualities, 1 / (2 sin(3 pi/8)) and 1 / (2 sin(pi/8)).
const double wantedQ[2] = {0.5411961001461970, 1.3065629648763766};

struct SnapCase {
    const char* name;
    double hertz;
    Box typed;
    double typedValue; // ohms or farads
    Series resistors;
    Series capacitors;
    double within;       // how far, relative, a stage's Q and f0 may lie from the wanted ones
    double errorPercent; // how far the best build may cross from the target
};

calc::DesignRequest requestOf(const SnapCase& c) {
    const double other = 1 / (2 * std::numbers::pi * c.hertz * c.typedValue);
    const bool resistor = c.typed == Box::Resistance;
    return {{c.hertz, resistor ? c.typedValue : other, resistor ? other : c.typedValue},
            resistor ? Box::Capacitance : Box::Resistance,
            {c.resistors, c.capacitors},
            Alignment::FortyEightDb,
            std::nullopt};
}

class SnapFortyEight : public testing::TestWithParam<SnapCase> {};

TEST_P(SnapFortyEight, EveryStageIsOfItsSeriesWithTheQItsPartsGive) {
    const SnapCase& c = GetParam();
    const auto design = calc::designCrossovers(requestOf(c));
    ASSERT_TRUE(design.ok());
    ASSERT_FALSE(design.value().builds.empty());
    for (const calc::CrossoverBuild& build : design.value().builds) {
        ASSERT_TRUE(build.lowPairs && build.highPairs);
        ASSERT_EQ(build.qLow.size(), 4u);
        ASSERT_EQ(build.qHigh.size(), 4u);
        // The typed part may be kept as typed; every other part is of its series.
        const bool keptR = build.keptTyped && c.typed == Box::Resistance;
        const bool keptC = build.keptTyped && c.typed == Box::Capacitance;
        EXPECT_TRUE(keptR ? build.ohms == c.typedValue : inSeries(build.ohms, c.resistors))
            << build.ohms;
        EXPECT_TRUE(keptC ? build.farads == c.typedValue : inSeries(build.farads, c.capacitors))
            << build.farads;
        const double r = build.ohms;
        const double cs = build.farads;
        for (std::size_t q = 0; q < 2; ++q) {
            const calc::UnequalPair& caps = (*build.lowPairs)[q];
            const calc::UnequalPair& res = (*build.highPairs)[q];
            EXPECT_TRUE(inSeries(caps.feedback, c.capacitors)) << caps.feedback;
            EXPECT_TRUE(inSeries(caps.ground, c.capacitors)) << caps.ground;
            EXPECT_TRUE(inSeries(res.feedback, c.resistors)) << res.feedback;
            EXPECT_TRUE(inSeries(res.ground, c.resistors)) << res.ground;
            // Both stages of a quality are alike, in the order Q1, Q1, Q2, Q2.
            const double low = lowPassQ(r, r, caps.feedback, caps.ground);
            const double high = highPassQ(res.feedback, res.ground, cs, cs);
            for (std::size_t stage : {2 * q, 2 * q + 1}) {
                EXPECT_NEAR(build.qLow[stage], low, 1e-12 * low) << stage;
                EXPECT_NEAR(build.qHigh[stage], high, 1e-12 * high) << stage;
            }
            EXPECT_NEAR(low / wantedQ[q], 1, c.within);
            EXPECT_NEAR(high / wantedQ[q], 1, c.within);
            // Each stage sits near the target, set by the section's own R or C.
            EXPECT_NEAR(stageHertz(r, r, caps.feedback, caps.ground) / c.hertz, 1, c.within);
            EXPECT_NEAR(stageHertz(res.feedback, res.ground, cs, cs) / c.hertz, 1, c.within);
        }
    }
    // The best build crosses near the target.
    EXPECT_LT(std::fabs(design.value().builds.front().crossingErrorPercent), c.errorPercent);
}

TEST_P(SnapFortyEight, TheRankingIsTheSameOnEveryRun) {
    const calc::DesignRequest request = requestOf(GetParam());
    const auto first = calc::designCrossovers(request);
    const auto second = calc::designCrossovers(request);
    ASSERT_TRUE(first.ok() && second.ok());
    ASSERT_EQ(first.value().builds.size(), second.value().builds.size());
    for (std::size_t i = 0; i < first.value().builds.size(); ++i) {
        const calc::CrossoverBuild& a = first.value().builds[i];
        const calc::CrossoverBuild& b = second.value().builds[i];
        EXPECT_TRUE(static_cast<const calc::BuildParts&>(a) ==
                    static_cast<const calc::BuildParts&>(b))
            << i;
        EXPECT_EQ(a.crossingErrorPercent, b.crossingErrorPercent) << i;
    }
    // Best first: no later build of the same count of parts outside has a smaller error
    // among the rough sums, where no sum is flat.
    const std::vector<calc::CrossoverBuild>& builds = first.value().builds;
    for (std::size_t i = 1; i < builds.size() && i < request.count; ++i) {
        const bool bothRough =
            builds[i - 1].sumRippleDb > calc::flatSumDb && builds[i].sumRippleDb > calc::flatSumDb;
        if (bothRough && builds[i - 1].practical == builds[i].practical) {
            EXPECT_LE(std::fabs(builds[i - 1].crossingErrorPercent),
                      std::fabs(builds[i].crossingErrorPercent) * (1 + 1e-9))
                << i;
        }
    }
}

TEST_P(SnapFortyEight, TheSpreadIsDrawnAroundThePartsAsBuilt) {
    calc::DesignRequest request = requestOf(GetParam());
    request.draws = 400;
    // Without tolerance every draw is the build itself.
    request.tolerances = calc::Tolerances{0, 0};
    const auto exact = calc::designCrossovers(request);
    ASSERT_TRUE(exact.ok());
    for (const calc::CrossoverBuild& build : exact.value().builds) {
        ASSERT_TRUE(build.spread && build.spread->figures);
        const calc::SpreadFigures& f = *build.spread->figures;
        for (const double p : {f.lowMinus6Hz.p5, f.lowMinus6Hz.p95}) {
            EXPECT_NEAR(p / build.lowMinus6Hz, 1, 1e-9);
        }
        for (const double p : {f.highMinus6Hz.p5, f.highMinus6Hz.p95}) {
            EXPECT_NEAR(p / build.highMinus6Hz, 1, 1e-9);
        }
        EXPECT_NEAR(f.sumRippleDb.p50, build.sumRippleDb, 1e-9);
    }
    // With 1 % and 5 % parts the -6 dB points spread by a few % around the nominal ones; every
    // part being at most 5 % off, no stage's f0 moves by more than 5 %.
    request.tolerances = calc::Tolerances{1, 5};
    const auto drawn = calc::designCrossovers(request);
    ASSERT_TRUE(drawn.ok());
    for (const calc::CrossoverBuild& build : drawn.value().builds) {
        ASSERT_TRUE(build.spread && build.spread->figures);
        const calc::SpreadFigures& f = *build.spread->figures;
        EXPECT_LT(f.lowMinus6Hz.p5, f.lowMinus6Hz.p95);
        EXPECT_NEAR(f.lowMinus6Hz.p50 / build.lowMinus6Hz, 1, 0.01);
        EXPECT_NEAR(f.highMinus6Hz.p50 / build.highMinus6Hz, 1, 0.01);
        EXPECT_GT(f.lowMinus6Hz.p5 / build.lowMinus6Hz, 0.95);
        EXPECT_LT(f.lowMinus6Hz.p95 / build.lowMinus6Hz, 1.05);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SnapFortyEight,
                         testing::Values(SnapCase{"ResistanceTypedE24", 1000, Box::Resistance, 10e3,
                                                  Series::E24, Series::E24, 0.1, 1},
                                         SnapCase{"CapacitanceTypedE24E12", 1000, Box::Capacitance,
                                                  10e-9, Series::E24, Series::E12, 0.12, 1},
                                         SnapCase{"LowE12", 80, Box::Resistance, 22e3, Series::E12,
                                                  Series::E12, 0.08, 2},
                                         SnapCase{"HighE6", 12000, Box::Capacitance, 1e-9,
                                                  Series::E6, Series::E6, 0.2, 10},
                                         SnapCase{"TypedOffSeries", 3000, Box::Resistance, 10.5e3,
                                                  Series::E24, Series::E24, 0.1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
