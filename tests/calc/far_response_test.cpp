// SPDX-License-Identifier: GPL-3.0-or-later
// Both sections and their sum far from the crossover and near it, against the closed forms of
// the Linkwitz-Riley responses: at 12 dB/octave 1 / (1 + jx)² and its high pass −x² / (1 + jx)²,
// entering the sum inverted; at 24 dB/octave the square of the Butterworth 1 / (1 − x² + j√2 x)
// and its high pass x⁴ / (1 − x² + j√2 x)², entering in phase. x is f / f0.
#include "calc/build_metrics.hpp"
#include "calc/crossover_design.hpp"
#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

using calc::Alignment;

// log10(1 + x^n) without overflowing for large x.
double log10OnePlusPower(double x, int n) {
    return x > 1 ? n * std::log10(x) + std::log10(1 + std::pow(x, -n))
                 : std::log1p(std::pow(x, n)) / std::numbers::ln10;
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

struct Expected {
    double lowDb, lowDegrees, highDb, highDegrees, sumDb, sumDegrees;
};

Expected closedForm(Alignment alignment, double x) {
    if (alignment == Alignment::TwelveDb) {
        const double low = -20 * log10OnePlusPower(x, 2);
        const double phase = degrees(-2 * std::atan(x));
        // The inverted high pass makes the sum (1 + x²) / (1 + jx)²: level 0, the low's phase.
        return {low, phase, 40 * std::log10(x) + low, 180 + phase, 0, phase};
    }
    const double low = -20 * log10OnePlusPower(x, 4);
    const double phase = degrees(-2 * std::atan2(std::sqrt(2.0) * x, 1 - x * x));
    // In phase the sum is (1 + x⁴) / (1 − x² + j√2 x)²: level 0, the low's phase.
    return {low, phase, 80 * std::log10(x) + low, 360 + phase, 0, phase};
}

class FarResponse : public testing::TestWithParam<std::tuple<Alignment, double>> {};

TEST_P(FarResponse, LevelsAndPhasesAreTheClosedForms) {
    const auto [alignment, x] = GetParam();
    const calc::Quantities target = calc::calculate({"1000", "10", ""}, alignment).value();
    const auto build = calc::exactCrossover(target, alignment);
    ASSERT_TRUE(build.ok());
    const calc::CrossoverBuild& b = build.value();
    // The exact build: one stage of R, R, C, C, or two of R, R, 2C, C and C, C, R, 2R.
    const double f0 = alignment == Alignment::TwelveDb
                          ? 1 / (2 * std::numbers::pi * b.ohms * b.farads)
                          : 1 / (2 * std::numbers::pi * std::sqrt(2.0) * b.ohms * b.farads);
    const std::vector<double> hertz{x * f0};
    const std::vector<calc::ResponsePoint> points =
        calc::sampleResponse(calc::crossoverOf(b, alignment), alignment, hertz);
    ASSERT_EQ(points.size(), 1u);
    const calc::ResponsePoint& p = points[0];
    const Expected want = closedForm(alignment, x);
    // The levels far away are hundreds of dB: to 1e-9 of their size.
    const auto within = [](double value) { return 1e-9 * std::max(1.0, std::fabs(value)); };
    EXPECT_NEAR(p.lowDb, want.lowDb, within(want.lowDb));
    EXPECT_NEAR(p.highDb, want.highDb, within(want.highDb));
    EXPECT_NEAR(p.sumDb, want.sumDb, 1e-9);
    EXPECT_NEAR(p.lowDegrees, want.lowDegrees, 1e-6);
    EXPECT_NEAR(p.highDegrees, want.highDegrees, 1e-6);
    EXPECT_NEAR(p.sumDegrees, want.sumDegrees, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Frequencies, FarResponse,
    testing::Combine(testing::Values(Alignment::TwelveDb, Alignment::TwentyFourDb),
                     testing::Values(1e-40, 1e-6, 1e-3, 0.1, 1, 10, 1e3, 1e6, 1e40)),
    [](const testing::TestParamInfo<std::tuple<Alignment, double>>& info) {
        char x[16];
        std::snprintf(x, sizeof x, "x%g", std::get<1>(info.param));
        return support::testName(info.index, {support::alignmentName(std::get<0>(info.param)), x});
    });

} // namespace
