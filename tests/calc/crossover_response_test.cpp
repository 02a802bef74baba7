// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/build_metrics.hpp"
#include "calc/crossover_design.hpp"
#include "calc/number_text.hpp"
#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using calc::Alignment;

// An empty sweep in a case, written {}, takes the default member values of calc::Sweep, so those
// cases follow any change to the defaults.
struct SweepCase {
    calc::Sweep sweep;
    double target;
    const char* name;
};

// Plain TEST(Sweeps, ...) cases can share this name because the parameterized ones are registered
// under the prefix Ends, as Ends/Sweeps.
class Sweeps : public testing::TestWithParam<SweepCase> {};

TEST_P(Sweeps, StartOnFromEndOnToAndHoldTheTarget) {
    const SweepCase& c = GetParam();
    const std::vector<double> hertz = calc::sweepFrequencies(c.sweep, c.target);
    // Must be an ASSERT: front(), back() and hertz[1] below are undefined on a shorter vector.
    ASSERT_GE(hertz.size(), 2u);
    EXPECT_EQ(hertz.front(), c.sweep.fromHertz);
    EXPECT_EQ(hertz.back(), c.sweep.toHertz);
    // With greater_equal the search stops at equal neighbours too, so a target or end that
    // coincides with a step must appear once, not twice.
    EXPECT_TRUE(std::adjacent_find(hertz.begin(), hertz.end(), std::greater_equal<>()) ==
                hertz.end())
        << "the frequencies rise strictly";
    // A target outside the sweep is not looked for: 1234 Hz lies beyond the 100 to 800 Hz case.
    if (c.target >= c.sweep.fromHertz && c.target <= c.sweep.toHertz) {
        EXPECT_TRUE(std::binary_search(hertz.begin(), hertz.end(), c.target));
    }
    EXPECT_EQ(calc::sweepRowCount(c.sweep, c.target), hertz.size());
    // Steps are 1/pointsPerOctave octave but for the target's and the last.
    const double step = std::exp2(1.0 / c.sweep.pointsPerOctave);
    EXPECT_NEAR(hertz[1] / hertz[0], step, 1e-9 * step) << "unless the target comes second";
}

// The cases aim at coincidences. From 10 Hz at 20 points per octave, step 20 is exactly 20 Hz, the
// target; from 100 Hz at one per octave the steps are 100, 200, 400 and 800, the last being the
// end itself.
INSTANTIATE_TEST_SUITE_P(
    Ends, Sweeps,
    testing::Values(SweepCase{{}, 1000, "Default"}, SweepCase{{}, 10, "TargetOnFrom"},
                    SweepCase{{10, 100000, 20}, 20, "TargetOnAStep"},
                    SweepCase{{100, 800, 1}, 1234, "ToOnAStepTargetBeyond"},
                    SweepCase{{1e-200, 1e200, 20}, 1000, "WholeRangeOfDoubles"},
                    SweepCase{{5, 7, 1000}, 6.5, "Narrow"}),
    [](const testing::TestParamInfo<SweepCase>& info) {
        return support::testName(info.index, {info.param.name});
    });

TEST(Sweeps, TheDefaultEndsOnOneHundredKilohertzWithTheTarget) {
    const std::vector<double> hertz = calc::sweepFrequencies({}, 1000);
    // 10 Hz to 100 kHz is 13.29 octaves: 266 steps from 10 Hz, the end, and 1000 Hz.
    ASSERT_EQ(hertz.size(), 268u);
    EXPECT_EQ(hertz.back(), 100000);
    // 1000 Hz falls between steps 132 and 133 (20 * log2(100) = 132.9), so each later step sits
    // one index higher and step 265 is at 266.
    EXPECT_NEAR(hertz[266], 10 * std::exp2(265 / 20.0), 1e-9) << "the last step, after 1000 Hz";
}

TEST(Sweeps, TheRowCountNeedsNoRowsToBeMade) {
    // 1e-7 Hz to 1e300 Hz at 1000 points per octave: 1019.8 octaves.
    EXPECT_EQ(calc::sweepRowCount({1e-7, 1e300, 1000}, 1000), 1'019'834u);
    EXPECT_EQ(calc::sweepRowCount({1e-200, 1e200, 20}, 1000), 26'578u);
}

calc::Crossover exactCrossover(Alignment alignment) {
    const calc::Quantities target = calc::calculate({"1000", "10", ""}, alignment).value();
    return calc::crossoverOf(calc::exactCrossover(target, alignment).value(), alignment);
}

class Phases : public testing::TestWithParam<Alignment> {};

TEST_P(Phases, AreUnwrappedAndTheSumIsFlat) {
    const Alignment alignment = GetParam();
    // The phase each section turns through over the whole sweep: low-pass from 0 to -turn,
    // high-pass from turn to 0.
    const double turn = alignment == Alignment::TwelveDb ? 180 : 360;
    // Six decades either side of 1000 Hz bring the phases within the 1e-3 degree tolerance of
    // their limits.
    const std::vector<double> hertz = calc::sweepFrequencies({1e-3, 1e9, 20}, 1000);
    const auto points = calc::sampleResponse(exactCrossover(alignment), alignment, hertz);
    ASSERT_EQ(points.size(), hertz.size());
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(points.front().lowDegrees, 0, 1e-3);
    EXPECT_NEAR(points.back().lowDegrees, -turn, 1e-3);
    EXPECT_NEAR(points.front().highDegrees, turn, 1e-3);
    EXPECT_NEAR(points.back().highDegrees, 0, 1e-3);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Neighbours are at most 1/20 octave apart, so the true change is small, while a phase
        // wrapped at 180 degrees would jump by 360.
        EXPECT_LT(std::fabs(points[i].lowDegrees - points[i - 1].lowDegrees), 10) << hertz[i];
        EXPECT_LT(std::fabs(points[i].sumDegrees - points[i - 1].sumDegrees), 10) << hertz[i];
        EXPECT_NEAR(points[i].sumDb, 0, 1e-9) << hertz[i];
    }
    // Exact comparison works because the sweep inserts the target itself, not a computed step near
    // it.
    const auto crossover =
        std::find_if(points.begin(), points.end(), [](const auto& p) { return p.hertz == 1000; });
    ASSERT_NE(crossover, points.end());
    // Half amplitude is 20 * log10(0.5) = -6.0206 dB.
    EXPECT_NEAR(crossover->lowDb, -6.0206, 1e-3);
    EXPECT_NEAR(crossover->highDb, -6.0206, 1e-3);
    EXPECT_NEAR(crossover->lowDegrees, -turn / 2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Alignments, Phases,
                         testing::Values(Alignment::TwelveDb, Alignment::TwentyFourDb),
                         [](const testing::TestParamInfo<Alignment>& info) {
                             return support::testName(info.index,
                                                      {support::alignmentName(info.param)});
                         });

TEST(Response, FarFromTheCrossoverEveryFigureIsFinite) {
    const std::vector<double> hertz = calc::sweepFrequencies({1e-300, 1.7e308, 1}, 1000);
    const std::string csv =
        calc::responseCsv(calc::sampleResponse(exactCrossover(Alignment::TwentyFourDb),
                                               Alignment::TwentyFourDb, hertz),
                          Alignment::TwentyFourDb);
    EXPECT_EQ(csv.find("inf"), std::string::npos);
    EXPECT_EQ(csv.find("nan"), std::string::npos);
    // Levels have four decimals and phases three; the last column is a phase, hence the pattern
    // ending in a newline.
    for (const char* negativeZero : {",-0.0000,", ",-0.000,", ",-0.000\n"}) {
        EXPECT_EQ(csv.find(negativeZero), std::string::npos) << negativeZero;
    }
    EXPECT_NE(csv.find("\n1e-300,0.0000,0.000,-"), std::string::npos) << csv.substr(0, 200);
    // The low-pass level falls 80 dB per decade: -80 * log10(1.7e308 / 1000) = -24418.4359.
    EXPECT_TRUE(csv.ends_with("\n1.7e+308,-24418.4359,-360.000,0.0000,0.000,0.0000,-360.000\n"))
        << csv.substr(csv.size() - 200);
}

TEST(Response, ANearestValueBuildShowsItsRipple) {
    // 12 nF with 22 nF and 22 kOhms: the parts the section ranking once chose for 1000 Hz.
    const calc::Crossover crossover{
        calc::stages(1e4, 12e-9, 22e-9, Alignment::TwentyFourDb, calc::Section::LowPass),
        calc::stages(1e4, 12e-9, 22e3, Alignment::TwentyFourDb, calc::Section::HighPass)};
    const std::vector<double> hertz = calc::sweepFrequencies({100, 10000, 48}, 1000);
    const auto points = calc::sampleResponse(crossover, Alignment::TwentyFourDb, hertz);
    // The pair holds iterators, smallest first; their difference is the peak-to-trough ripple at
    // the sampled points, so it is compared with sumRippleDb within 0.01 dB.
    const auto [lowest, highest] =
        std::minmax_element(points.begin(), points.end(),
                            [](const auto& a, const auto& b) { return a.sumDb < b.sumDb; });
    EXPECT_NEAR(highest->sumDb - lowest->sumDb,
                calc::sumRippleDb(crossover, Alignment::TwentyFourDb, 1000), 0.01);
}

TEST(NumberText, NeverWritesANegativeZero) {
    EXPECT_EQ(calc::fixedText(-0.00004, 4), "0.0000");
    EXPECT_EQ(calc::fixedText(-0.0, 3), "0.000");
    // The sign goes only when all written digits are zero; here rounding leaves a 1, so it stays.
    EXPECT_EQ(calc::fixedText(-0.0005, 3), "-0.001");
    EXPECT_EQ(calc::exactFixedText(100000), "100000");
    // Four digits round to 1.100, and the trailing zeros are dropped.
    EXPECT_EQ(calc::significantText(1.0999999999999999e-159, 4), "1.1e-159");
}

} // namespace
