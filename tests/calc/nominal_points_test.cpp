// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking's shortcuts against plain work: the nearest series value against a search of
// three whole decades, and the -6 dB points of every candidate, worked out with what the
// candidates share kept, against the closed form of alike stages.
#include "calc/candidates.hpp"
#include "calc/nominal_points.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using calc::Alignment;
using calc::Series;

// Every value of the decades around `value`, from the table, the nearest by the ratio.
double nearestBySearch(double value, Series series) {
    const int decade = int(std::floor(std::log10(value)));
    double best = NAN;
    for (int exponent = decade - 3; exponent <= decade; ++exponent) {
        for (const int digits : calc::seriesValues(series)) {
            const double candidate = calc::scaledValue(digits, exponent);
            if (std::isnan(best) ||
                std::fabs(std::log(candidate / value)) < std::fabs(std::log(best / value))) {
                best = candidate;
            }
        }
    }
    return best;
}

struct NearestCase {
    const char* name;
    double value;
};

class NearestValue : public testing::TestWithParam<NearestCase> {};

TEST_P(NearestValue, IsTheNearestOfItsDecades) {
    for (const Series series :
         {Series::E6, Series::E12, Series::E24, Series::E48, Series::E96, Series::E192}) {
        const double value = GetParam().value;
        EXPECT_EQ(calc::nearestInSeries(value, series), nearestBySearch(value, series))
            << calc::seriesName(series);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, NearestValue,
    testing::Values(NearestCase{"SeriesValue", 4.7e3}, NearestCase{"JustBelowADecade", 9.99e-7},
                    NearestCase{"ADecade", 1e-6}, NearestCase{"JustAboveADecade", 1.0001e2},
                    NearestCase{"BetweenTheLastAndTheNextDecade", 9.95e4},
                    NearestCase{"TwiceAPart", 2 * 8.2e-9}, NearestCase{"Tiny", 3.3e-290},
                    NearestCase{"Huge", 6.8e290}, NearestCase{"Odd", 1234.5678}),
    [](const testing::TestParamInfo<NearestCase>& info) { return std::string(info.param.name); });

// Where a stage of natural frequency f0 and quality q, one of `n` alike stages, is down
// 6.0206 / n dB: |H|² = 4^(-1/n), with y = x² (low pass) or 1/x² (high pass) solving
// y² + (1/q² − 2) y + 1 − 4^(1/n) = 0. From the parts directly, apart from the program's code.
double closedForm(double r1, double r2, double c1, double c2, bool low, int n) {
    const double root = std::sqrt(r1 * r2 * c1 * c2);
    const double f0 = 1 / (2 * std::numbers::pi * root);
    const double q = low ? root / (c2 * (r1 + r2)) : root / (r1 * (c1 + c2));
    const double b = 2 - 1 / (q * q);
    const double c = std::pow(4.0, 1.0 / n) - 1;
    const double x = std::sqrt((b + std::sqrt(b * b + 4 * c)) / 2);
    return low ? f0 * x : f0 / x;
}

struct PointsCase {
    const char* name;
    Alignment alignment;
    calc::Box computed;
    Series resistors;
    Series capacitors;
};

class CandidatePoints : public testing::TestWithParam<PointsCase> {};

TEST_P(CandidatePoints, AreTheClosedFormsAndThePlainEvaluators) {
    const PointsCase& c = GetParam();
    const calc::Quantities target{1000, 10e3, 1 / (2 * std::numbers::pi * 1000 * 10e3)};
    const calc::DesignRequest request{target,      c.computed,   {c.resistors, c.capacitors},
                                      c.alignment, std::nullopt, 5};
    calc::NominalPoints points(c.alignment);
    const int n = c.alignment == Alignment::TwelveDb ? 1 : 2;
    int checked = 0;
    calc::forEachCandidate(request, calc::typedWindow, [&](const calc::BuildParts& b) {
        const calc::SectionPoints got = points.of(b);
        const calc::SectionPoints plain = calc::nominalMinus6Hertz(b, c.alignment);
        // Bit for bit what the plain evaluator gives, which the ranking used before.
        EXPECT_EQ(got.lowHertz, plain.lowHertz);
        EXPECT_EQ(got.highHertz, plain.highHertz);
        const double twoC = b.doubleC ? b.doubleC->value : b.farads;
        const double twoR = b.doubleR ? b.doubleR->value : b.ohms;
        EXPECT_NEAR(got.lowHertz, closedForm(b.ohms, b.ohms, twoC, b.farads, true, n),
                    1e-12 * got.lowHertz);
        EXPECT_NEAR(got.highHertz, closedForm(b.ohms, twoR, b.farads, b.farads, false, n),
                    1e-12 * got.highHertz);
        ++checked;
    });
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, CandidatePoints,
    testing::Values(PointsCase{"E192Capacitors24Db", Alignment::TwentyFourDb,
                               calc::Box::Capacitance, Series::E192, Series::E192},
                    PointsCase{"E12Resistors24Db", Alignment::TwentyFourDb, calc::Box::Resistance,
                               Series::E12, Series::E24},
                    PointsCase{"E24Capacitors12Db", Alignment::TwelveDb, calc::Box::Capacitance,
                               Series::E24, Series::E6}),
    [](const testing::TestParamInfo<PointsCase>& info) { return std::string(info.param.name); });

} // namespace
