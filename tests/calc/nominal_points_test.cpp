// SPDX-License-Identifier: GPL-3.0-or-later
// The ranking's shortcuts against plain work: the nearest series value against a search of
// three whole decades, and the -6 dB points of every candidate, worked out with what the
// candidates share kept, against the closed form of alike stages; the shortcut to a 12 or
// 24 dB/octave section's -6 dB point against the section's stages as built.
#include "calc/candidates.hpp"
#include "calc/nominal_points.hpp"
#include "calc/sallen_key.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <optional>
#include <string>

namespace {

using calc::Alignment;
using calc::DoubledPart;
using calc::DoublePart;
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

// A unity-gain Sallen-Key stage's transfer function from the textbook, at `hertz`: with
// w = 2 pi f sqrt(r1 r2 c1 c2), 1 / (1 - w² + j w / q) for the low pass, and -w² / (…) for the
// high pass, q being sqrt(r1 r2 c1 c2) / (c2 (r1 + r2)) for the low pass and
// sqrt(…) / (r1 (c1 + c2)) for the high pass. Each resistor is paired with a capacitor before
// multiplying, so that parts far apart in size neither overflow nor underflow.
std::complex<double> textbookStageAt(const calc::SallenKeyStage& stage, double hertz) {
    const double r1 = stage.r1.value;
    const double r2 = stage.r2.value;
    const double c1 = stage.c1.value;
    const double c2 = stage.c2.value;
    const double root = std::sqrt(r1 * c1) * std::sqrt(r2 * c2);
    const bool low = stage.section == calc::Section::LowPass;
    const double q = low ? root / (c2 * r1 + c2 * r2) : root / (r1 * c1 + r1 * c2);
    const double w = 2 * std::numbers::pi * hertz * root;
    const std::complex<double> denominator(1 - w * w, w / q);
    return (low ? 1.0 : -w * w) / denominator;
}

double textbookLevelDb(const std::vector<calc::SallenKeyStage>& stages, double hertz) {
    std::complex<double> h = 1;
    for (const calc::SallenKeyStage& stage : stages) {
        h *= textbookStageAt(stage, hertz);
    }
    return 20 * std::log10(std::abs(h));
}

struct ShortcutCase {
    const char* name;
    Alignment alignment;
    double ohms;
    double farads;
    std::optional<DoubledPart> doubleC;
    std::optional<DoubledPart> doubleR;
    // Worked out by hand where the stages are Linkwitz-Riley's own (Q 1/2 alone, or two of
    // Q 1/sqrt 2): both sections are down 6.02 dB at the stages' natural frequency; else NaN.
    double handHertz;
};

constexpr auto twelve = Alignment::TwelveDb;
constexpr auto twentyFour = Alignment::TwentyFourDb;

DoubledPart pairOf(double value) {
    return {value, DoublePart::Pair};
}

DoubledPart nearest(double value) {
    return {value, DoublePart::Nearest};
}

const ShortcutCase shortcutCases[] = {
    // f0 = 1 / (2 pi 10 kOhms 10 nF) = 1591.549 Hz, one stage of Q 1/2.
    {"TwelveDbTenKTenNano", twelve, 10e3, 10e-9, std::nullopt, std::nullopt, 1591.5494309189535},
    // Stages R, R, 2C, C and C, C, R, 2R: f0 = 1 / (2 pi sqrt 2 R C) = 1125.395 Hz, Q 1/sqrt 2.
    {"TwentyFourDbTenKTenNanoPairs", twentyFour, 10e3, 10e-9, pairOf(20e-9), pairOf(20e3),
     1125.3953951963827},
    // No doubled part given: the exact ones, as pairs.
    {"TwentyFourDbNoDoubledParts", twentyFour, 10e3, 10e-9, std::nullopt, std::nullopt,
     1125.3953951963827},
    // A tie: 20 nF and 24 kOhms are E24 values, one part as good as the pair. f0 = 1 / (2 pi
    // sqrt 2 12 kOhms 10 nF) = 937.829 Hz.
    {"TwentyFourDbNearestTiesThePair", twentyFour, 12e3, 10e-9, nearest(20e-9), nearest(24e3),
     937.8294959969855},
    // 2C and 2R off their exact values, on either side: the stages are no longer Q 1/sqrt 2.
    {"TwentyFourDbNearestAboveAndBelow", twentyFour, 10e3, 10e-9, nearest(22e-9), nearest(18e3),
     NAN},
    {"TwentyFourDbNearestBelowAndAbove", twentyFour, 10e3, 10e-9, nearest(18e-9), nearest(22e3),
     NAN},
    {"TwentyFourDbOnePairOneNearest", twentyFour, 4.7e3, 33e-9, pairOf(66e-9), nearest(10e3), NAN},
    // The corners of the practical ranges, 1 kOhms with 100 pF and 200 kOhms with 10 uF.
    {"TwelveDbSmallestParts", twelve, 1e3, 100e-12, std::nullopt, std::nullopt, 1591549.4309189534},
    {"TwelveDbLargestParts", twelve, 200e3, 10e-6, std::nullopt, std::nullopt, 0.07957747154594767},
    {"TwentyFourDbSmallestParts", twentyFour, 1e3, 100e-12, pairOf(200e-12), pairOf(2e3),
     1125395.3951963827},
    {"TwentyFourDbLargestParts", twentyFour, 200e3, 10e-6, pairOf(20e-6), pairOf(400e3),
     0.05626976975981913},
    // Far beyond them, where R C alone would underflow were each part not paired first.
    {"TwentyFourDbFarApart", twentyFour, 1e150, 1e-300, std::nullopt, std::nullopt,
     1.1253953951963828e149},
};

class NominalShortcut : public testing::TestWithParam<ShortcutCase> {};

TEST_P(NominalShortcut, IsTheMinus6PointOfTheSectionsStagesAsBuilt) {
    const ShortcutCase& c = GetParam();
    const calc::BuildParts build{c.ohms, c.farads, c.doubleC, c.doubleR};
    const std::size_t stageCount = c.alignment == twelve ? 1 : 2;
    const double halfDb = 20 * std::log10(0.5);
    for (const calc::Section section : {calc::Section::LowPass, calc::Section::HighPass}) {
        const bool low = section == calc::Section::LowPass;
        SCOPED_TRACE(low ? "low pass" : "high pass");
        const double shortcut = calc::nominalMinus6Hertz(build, c.alignment, section);
        const std::vector<calc::SallenKeyStage> stages =
            calc::sectionStages(build, c.alignment, section);
        ASSERT_EQ(stages.size(), stageCount);
        EXPECT_EQ(stages.front(), stages.back()) << "alike stages";
        // The doubled part where the mapping puts it: 2C the low pass's feedback capacitor,
        // 2R the high pass's ground resistor.
        const std::optional<DoubledPart>& doubled = low ? c.doubleC : c.doubleR;
        const double plain = low ? c.farads : c.ohms;
        const double expected = c.alignment == twelve ? plain
                                : doubled             ? doubled->value
                                                      : 2 * plain;
        EXPECT_EQ(low ? stages.front().c1.value : stages.front().r2.value, expected);
        // The same bits as the search over the stages as built gives.
        EXPECT_EQ(shortcut, calc::minus6Hertz(calc::valuesOf(stages), section));
        EXPECT_NEAR(textbookLevelDb(stages, shortcut), halfDb, 1e-9) << shortcut << " Hz";
        if (!std::isnan(c.handHertz)) {
            EXPECT_NEAR(shortcut, c.handHertz, 1e-12 * c.handHertz);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, NominalShortcut, testing::ValuesIn(shortcutCases),
                         [](const testing::TestParamInfo<ShortcutCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
