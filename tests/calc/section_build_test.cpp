// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover_design.hpp"
#include "tests/support/reference_response.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using calc::Alignment;
using calc::Section;

// Takes computed quantities through the design functions and checks the resulting filter stages by
// natural frequency and Q, by complex response and as a SPICE netlist. The usual path is computed,
// then exactCrossover, then crossoverOf, whose lowPass and highPass lists hold the stages. This
// helper takes the value without checking, so it is meant only for entries that calculate. One
// test skips the path and builds a stage by hand with extreme values.
calc::Quantities computed(const char* f, const char* r, const char* c, Alignment alignment) {
    return calc::calculate({f, r, c}, alignment).value();
}

struct StageCase {
    Alignment alignment;
    Section section;
    // The Q each stage must have: sqrt(0.5), about 0.707, for both stages at 24 dB, and 0.5 for
    // the single stage at 12 dB.
    double q;
    const char* name;
};

class Stages : public testing::TestWithParam<StageCase> {};

TEST_P(Stages, TheComputedValuesGiveTheTargetFrequencyAndQ) {
    const StageCase& c = GetParam();
    const calc::Quantities target = computed("1000", "10", "", c.alignment);
    const calc::Crossover crossover =
        calc::crossoverOf(calc::exactCrossover(target, c.alignment).value(), c.alignment);
    const auto& section = c.section == Section::LowPass ? crossover.lowPass : crossover.highPass;
    // Checked first, because an empty section would let the loop below pass without testing
    // anything.
    ASSERT_EQ(section.size(), c.alignment == Alignment::TwelveDb ? 1u : 2u);
    for (const calc::Stage& stage : section) {
        EXPECT_NEAR(calc::naturalFrequency(stage), 1000, 1e-3);
        // Much tighter than the frequency check, since Q depends only on ratios of parts: with
        // equal resistors and a capacitor ratio of 2 it is sqrt(2) / 2, and any error common to
        // all the values cancels.
        EXPECT_NEAR(calc::quality(stage, c.section), c.q, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, Stages,
    testing::Values(StageCase{Alignment::TwentyFourDb, Section::LowPass, std::sqrt(0.5), "LR4Low"},
                    StageCase{Alignment::TwentyFourDb, Section::HighPass, std::sqrt(0.5),
                              "LR4High"},
                    StageCase{Alignment::TwelveDb, Section::LowPass, 0.5, "LR2Low"},
                    StageCase{Alignment::TwelveDb, Section::HighPass, 0.5, "LR2High"}),
    [](const testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

TEST(Stages, FarFromUsualValuesTheFrequencyAndQStayFinite) {
    // r1 r2 c1 c2 would overflow to infinity here, and 1e-160 squared underflows to 0.
    const calc::Stage stage{1e155, 1e155, 2.2e-159, 1.1e-159};
    // R times the smaller capacitor is 1e155 * 1.1e-159 = 1.1e-4 s, so the expected frequency is
    // an ordinary one of about 1023 Hz although its factors are extreme.
    EXPECT_NEAR(calc::naturalFrequency(stage),
                1 / (2 * std::numbers::pi * 1e155 * 1.1e-159 * std::sqrt(2)), 1e-9);
    EXPECT_NEAR(calc::quality(stage, Section::LowPass), std::sqrt(0.5), 1e-12);
}

TEST(Response, AtTwelveDecibelsTheHighPassMustBeInverted) {
    const calc::Quantities target = computed("1000", "10", "", Alignment::TwelveDb);
    const calc::Crossover crossover = calc::crossoverOf(
        calc::exactCrossover(target, Alignment::TwelveDb).value(), Alignment::TwelveDb);
    const auto low = support::referenceResponse(crossover.lowPass, Section::LowPass, 1000);
    const auto high = support::referenceResponse(crossover.highPass, Section::HighPass, 1000);
    // At the crossover each second-order output has half the amplitude, the low pass 90 degrees
    // behind and the high pass 90 degrees ahead. They are opposite, so the sum vanishes and the
    // difference has magnitude 1.
    EXPECT_LT(std::abs(low + high), 0.01) << "in phase they cancel at the crossover";
    EXPECT_NEAR(std::abs(low - high), 1.0, 1e-6);
}

TEST(Netlist, DrawsTheSectionWithItsValues) {
    const calc::Quantities target = computed("1000", "10", "", Alignment::TwentyFourDb);
    const calc::Crossover crossover = calc::crossoverOf(
        calc::exactCrossover(target, Alignment::TwentyFourDb).value(), Alignment::TwentyFourDb);
    const std::string net =
        calc::spiceNetlist(crossover.lowPass, Alignment::TwentyFourDb, Section::LowPass, 1000);
    // A source of 1 V makes the voltages of the AC analysis equal to the response. The searched
    // lines include their newline, so a value cannot match as the start of a longer number.
    EXPECT_NE(net.find("Vin in 0 DC 0 AC 1\n"), std::string::npos);
    EXPECT_NE(net.find("R1a in j1 10000\n"), std::string::npos);
    // Twice the value of C2g below, the ratio of 2 that the low-pass stage needs for its Q.
    EXPECT_NE(net.find("C1f j1 o1 2.2507907906926722e-08\n"), std::string::npos);
    EXPECT_NE(net.find("C2g p2 0 1.1253953953463361e-08\n"), std::string::npos);
    // A gain of 1e9 with the output fed back to the controlling pair makes out follow p2, as an
    // ideal unity-gain buffer would.
    EXPECT_NE(net.find("E2 out 0 p2 out 1e9\n"), std::string::npos);
    // 200 points per decade from 10 Hz to 100 kHz, two decades to each side of the 1000 Hz given.
    EXPECT_NE(net.find(".ac dec 200 10 1e+05\n"), std::string::npos);
    // The controlling nodes are 0 and out in that order, so inv carries the output with its sign
    // reversed.
    EXPECT_NE(net.find("Einv inv 0 0 out 1\n"), std::string::npos);
    // The factor is 2 pi * 1000, the angular frequency of the crossover.
    EXPECT_NE(net.find("Gq 0 q inv 0 6283.185307179586\n"), std::string::npos);
    EXPECT_NE(net.find(".meas ac inv_re find v(inv) at=1000\n"), std::string::npos);
    EXPECT_NE(net.find(".meas ac inv_im find v(q) at=1000\n"), std::string::npos);
    EXPECT_NE(net.find("+ inv_re)) - 3.141592653589793'\n"), std::string::npos)
        << "a low pass takes pi away from the inverted phase";
    EXPECT_TRUE(net.ends_with(".end\n"));
}

} // namespace
