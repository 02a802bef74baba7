// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/build_metrics.hpp"
#include "calc/crossover_design.hpp"
#include "calc/crossover_netlist.hpp"
#include "calc/section_response.hpp"
#include "tests/support/reference_response.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

namespace {

using calc::Alignment;
using calc::Section;

// Checks a crossover from typed entries to its netlist. The entries become quantities here,
// exactCrossover turns those into a build, and crossoverOf lays the build out as low-pass and
// high-pass stages. The tests then compare the stages' frequency, Q and response with formulas
// written out independently, and look for expected lines in the SPICE text. Every step depends on
// the one before it having succeeded, and value() is called without a check, so entries passed
// here must be ones that calculate.
calc::Quantities computed(const char* f, const char* r, const char* c, Alignment alignment) {
    return calc::calculate({f, r, c}, alignment).value();
}

// A fourth-order Butterworth's pole qualities, 1 / (2 sin(3 pi/8)) and 1 / (2 sin(pi/8)).
constexpr double butterworthLowQ = 0.5411961001461970;
// The two qualities multiply to 0.7071, the gain at f0 of one fourth-order Butterworth. Using each
// twice squares that to 0.5, the 6.02 dB drop of the 48 dB alignment.
constexpr double butterworthHighQ = 1.3065629648763766;

struct StageCase {
    Alignment alignment;
    Section section;
    std::vector<double> q; // of each stage, in order
    const char* name;
};

class Stages : public testing::TestWithParam<StageCase> {};

// Works backwards from the parts: each stage's frequency and Q are recomputed from its own R and C
// values and compared with the design target, so a part put in the wrong position shows up even if
// its value is right.
TEST_P(Stages, TheComputedValuesGiveTheTargetFrequencyAndQ) {
    const StageCase& c = GetParam();
    const calc::Quantities target = computed("1000", "10", "", c.alignment);
    const calc::Crossover crossover =
        calc::crossoverOf(calc::exactCrossover(target, c.alignment).value(), c.alignment);
    const auto& section = c.section == Section::LowPass ? crossover.lowPass : crossover.highPass;
    // Stops the test on a wrong stage count, since the loop indexes c.q by the section's size.
    ASSERT_EQ(section.size(), c.q.size());
    for (std::size_t i = 0; i < section.size(); ++i) {
        EXPECT_NEAR(calc::naturalFrequency(section[i]), 1000, 1e-3) << "stage " << i + 1;
        EXPECT_NEAR(calc::quality(section[i], c.section), c.q[i], 1e-12) << "stage " << i + 1;
    }
}

// At 24 dB a low-pass stage has equal resistors and c1 = 2 c2, so Q = sqrt(2) / 2 = 0.7071. At 12
// dB all parts are equal and Q = 1/2. At 48 dB the lower quality comes first, and each quality
// fills two neighbouring stages.
INSTANTIATE_TEST_SUITE_P(
    Choices, Stages,
    testing::Values(
        StageCase{
            Alignment::TwentyFourDb, Section::LowPass, {std::sqrt(0.5), std::sqrt(0.5)}, "LR4Low"},
        StageCase{Alignment::TwentyFourDb,
                  Section::HighPass,
                  {std::sqrt(0.5), std::sqrt(0.5)},
                  "LR4High"},
        StageCase{Alignment::TwelveDb, Section::LowPass, {0.5}, "LR2Low"},
        StageCase{Alignment::TwelveDb, Section::HighPass, {0.5}, "LR2High"},
        StageCase{Alignment::FortyEightDb,
                  Section::LowPass,
                  {butterworthLowQ, butterworthLowQ, butterworthHighQ, butterworthHighQ},
                  "LR8Low"},
        StageCase{Alignment::FortyEightDb,
                  Section::HighPass,
                  {butterworthLowQ, butterworthLowQ, butterworthHighQ, butterworthHighQ},
                  "LR8High"}),
    [](const testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

// A unity-gain Sallen-Key stage's transfer function straight from its parts: the low pass
// 1 / (1 + s c2 (r1 + r2) + s² r1 r2 c1 c2), the high pass s² r1 r2 c1 c2 / (1 + s r1 (c1 + c2)
// + s² r1 r2 c1 c2).
std::complex<double> fromParts(const std::vector<calc::Stage>& stages, Section section,
                               double hertz) {
    // On the imaginary axis, s = j 2 pi f, the transfer function gives the steady response to a
    // sine of that frequency.
    const std::complex<double> s(0, 2 * std::numbers::pi * hertz);
    // The stages multiply, so the product starts from 1; an empty list would give a flat response
    // of 1.
    std::complex<double> total = 1;
    for (const calc::Stage& st : stages) {
        const std::complex<double> second = s * s * (st.r1 * st.r2 * st.c1 * st.c2);
        // The middle term carries the Q and depends on different parts in the two sections: the
        // ground capacitor c2 in a low pass, the feedback resistor r1 in a high pass.
        const std::complex<double> first = section == Section::LowPass
                                               ? s * (st.c2 * (st.r1 + st.r2))
                                               : s * (st.r1 * (st.c1 + st.c2));
        // At f0 the second-order term is -1 and cancels the 1, leaving j/Q below the line. A
        // low-pass stage then gives -jQ and a high-pass stage +jQ, so one stage of each is in
        // opposite phase, while four of each agree.
        total *= (section == Section::LowPass ? 1.0 : second) / (1.0 + first + second);
    }
    return total;
}

struct FortyEightCase {
    const char* frequency;
    const char* resistance;
    const char* capacitance;
};

class FortyEight : public testing::TestWithParam<FortyEightCase> {};

// The unequal parts in the ratios 4Q² = 4 ∓ 2√2, both sections 6.0206 dB down and in phase at
// f0, and their sum flat: an all-pass.
TEST_P(FortyEight, IsAButterworthFourSquaredThatSumsFlat) {
    const FortyEightCase& c = GetParam();
    const calc::Quantities target =
        computed(c.frequency, c.resistance, c.capacitance, Alignment::FortyEightDb);
    // Taken from the computed target rather than from the entry, so a row giving only R and C
    // works too: 2.2 k ohms and 4.7 nF give about 15392 Hz.
    const double f0 = target.frequencyHz;
    const calc::Crossover crossover = calc::crossoverOf(
        calc::exactCrossover(target, Alignment::FortyEightDb).value(), Alignment::FortyEightDb);
    ASSERT_EQ(crossover.lowPass.size(), 4u);
    ASSERT_EQ(crossover.highPass.size(), 4u);
    // 4 x 0.5412² = 1.1716 and 4 x 1.3066² = 6.8284, in stage order. For 10 k ohms at 1000 Hz the
    // first low-pass pair is 17.23 and 14.7 nF, whose ratio is 1.172.
    const double ratios[] = {4 - 2 * std::sqrt(2.0), 4 - 2 * std::sqrt(2.0), 4 + 2 * std::sqrt(2.0),
                             4 + 2 * std::sqrt(2.0)};
    for (std::size_t i = 0; i < 4; ++i) {
        const calc::Stage& low = crossover.lowPass[i];
        const calc::Stage& high = crossover.highPass[i];
        // Exact equality is meant: the equal parts must be the target's value itself, not one
        // recomputed with rounding.
        EXPECT_EQ(low.r1, target.resistanceOhms);
        EXPECT_EQ(low.r2, target.resistanceOhms);
        EXPECT_NEAR(low.c1 / low.c2, ratios[i], 1e-12) << "feedback over ground C, stage " << i + 1;
        EXPECT_EQ(high.c1, target.capacitanceFarads);
        EXPECT_EQ(high.c2, target.capacitanceFarads);
        // The ratio is turned round against the low pass: with equal capacitors Q = sqrt(r2 / r1)
        // / 2, so the ground resistor is the larger one.
        EXPECT_NEAR(high.r2 / high.r1, ratios[i], 1e-12)
            << "ground over feedback R, stage " << i + 1;
    }
    const std::complex<double> lowAtF0 = fromParts(crossover.lowPass, Section::LowPass, f0);
    const std::complex<double> highAtF0 = fromParts(crossover.highPass, Section::HighPass, f0);
    EXPECT_NEAR(20 * std::log10(std::abs(lowAtF0)), -6.0206, 1e-4);
    EXPECT_NEAR(20 * std::log10(std::abs(highAtF0)), -6.0206, 1e-4);
    // The angle of the quotient is compared, not the difference of two angles, which could come
    // out near 2 pi for equal phases.
    EXPECT_NEAR(std::arg(lowAtF0 / highAtF0), 0, 1e-9) << "in phase at the crossover";
    EXPECT_FALSE(calc::highPassInverted(Alignment::FortyEightDb));
    for (const double times : {0.01, 0.1, 0.5, 0.9, 1.0, 1.1, 2.0, 10.0, 100.0}) {
        // Both sections are added with a plus sign, which matches highPassInverted being false for
        // this alignment.
        const std::complex<double> sum =
            fromParts(crossover.lowPass, Section::LowPass, f0 * times) +
            fromParts(crossover.highPass, Section::HighPass, f0 * times);
        EXPECT_NEAR(std::abs(sum), 1, 1e-9) << times << " x f0";
    }
    // The program's own response and -6 dB points agree with the parts' transfer functions.
    const double hertz[] = {f0 / 3, f0, f0 * 3};
    const std::vector<calc::ResponsePoint> points =
        calc::sampleResponse(crossover, Alignment::FortyEightDb, hertz);
    // Guards the loop below, which would pass without checking anything if no points came back.
    ASSERT_EQ(points.size(), 3u);
    for (const calc::ResponsePoint& p : points) {
        EXPECT_NEAR(
            p.lowDb,
            20 * std::log10(std::abs(fromParts(crossover.lowPass, Section::LowPass, p.hertz))),
            1e-9);
        EXPECT_NEAR(
            p.highDb,
            20 * std::log10(std::abs(fromParts(crossover.highPass, Section::HighPass, p.hertz))),
            1e-9);
        EXPECT_NEAR(p.sumDb, 0, 1e-9);
    }
    // The tolerance is relative to f0, so it is equally strict at 20 Hz and at 150 kHz.
    EXPECT_NEAR(calc::minus6Hertz(crossover.lowPass, Section::LowPass), f0, f0 * 1e-9);
    EXPECT_NEAR(calc::minus6Hertz(crossover.highPass, Section::HighPass), f0, f0 * 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Entries, FortyEight,
                         testing::Values(FortyEightCase{"1000", "10", ""},
                                         FortyEightCase{"20", "", "100"},
                                         FortyEightCase{"150000", "1", ""},
                                         FortyEightCase{"", "2.2", "4.7"}));

TEST(Stages, FarFromUsualValuesTheFrequencyAndQStayFinite) {
    // r1 r2 c1 c2 would overflow to infinity here, and 1e-160 squared underflows to 0.
    const calc::Stage stage{1e155, 1e155, 2.2e-159, 1.1e-159};
    // Here r1 r2 alone is 1e310, and c1 c2 is about 2.4e-318, where doubles have lost most of
    // their digits. The expected value pairs a large resistance with a small capacitance first,
    // 1e155 x 1.1e-159 = 1.1e-4, and comes to about 1023 Hz.
    EXPECT_NEAR(calc::naturalFrequency(stage),
                1 / (2 * std::numbers::pi * 1e155 * 1.1e-159 * std::sqrt(2)), 1e-9);
    EXPECT_NEAR(calc::quality(stage, Section::LowPass), std::sqrt(0.5), 1e-12);
}

// With one stage of Q 0.5 per section, the low pass is -0.5j and the high pass +0.5j at f0. Added
// they cancel; subtracting one, as reversed polarity does, gives magnitude 1.
TEST(Response, AtTwelveDecibelsTheHighPassMustBeInverted) {
    const calc::Quantities target = computed("1000", "10", "", Alignment::TwelveDb);
    const calc::Crossover crossover = calc::crossoverOf(
        calc::exactCrossover(target, Alignment::TwelveDb).value(), Alignment::TwelveDb);
    const auto low = support::referenceResponse(crossover.lowPass, Section::LowPass, 1000);
    const auto high = support::referenceResponse(crossover.highPass, Section::HighPass, 1000);
    EXPECT_LT(std::abs(low + high), 0.01) << "in phase they cancel at the crossover";
    EXPECT_NEAR(std::abs(low - high), 1.0, 1e-6);
}

TEST(Netlist, DrawsTheSectionWithItsValues) {
    const calc::Quantities target = computed("1000", "10", "", Alignment::TwentyFourDb);
    const calc::Crossover crossover = calc::crossoverOf(
        calc::exactCrossover(target, Alignment::TwentyFourDb).value(), Alignment::TwentyFourDb);
    const std::string net =
        calc::spiceNetlist(crossover.lowPass, Alignment::TwentyFourDb, Section::LowPass, 1000);
    EXPECT_NE(net.find("Vin in 0 DC 0 AC 1\n"), std::string::npos);
    EXPECT_NE(net.find("R1a in j1 10000\n"), std::string::npos);
    // The feedback capacitor is 2C and the ground capacitor C, written in farads at full precision
    // rather than with the two decimals of the results text.
    EXPECT_NE(net.find("C1f j1 o1 2.2507907906926722e-08\n"), std::string::npos);
    EXPECT_NE(net.find("C2g p2 0 1.1253953953463361e-08\n"), std::string::npos);
    // A source of gain 1e9 driven by p2 minus its own output acts as a unity-gain follower, the op
    // amp of the stage.
    EXPECT_NE(net.find("E2 out 0 p2 out 1e9\n"), std::string::npos);
    // The sweep runs two decades either side of the crossover: 1000 / 100 = 10 and 1000 x 100 =
    // 1e+05.
    EXPECT_NE(net.find(".ac dec 200 10 1e+05\n"), std::string::npos);
    // The control inputs are swapped, so v(inv) = -v(out). That half turn is what the subtraction
    // of pi in the phase expression makes up for.
    EXPECT_NE(net.find("Einv inv 0 0 out 1\n"), std::string::npos);
    EXPECT_NE(net.find("Gq 0 q inv 0 6283.185307179586\n"), std::string::npos);
    EXPECT_NE(net.find(".meas ac inv_re find v(inv) at=1000\n"), std::string::npos);
    EXPECT_NE(net.find(".meas ac inv_im find v(q) at=1000\n"), std::string::npos);
    EXPECT_NE(net.find("+ inv_re)) - 3.141592653589793'\n"), std::string::npos)
        << "a low pass takes pi away from the inverted phase";
    EXPECT_TRUE(net.ends_with(".end\n"));
}

struct FarSweepCase {
    const char* name;
    double hertz;
    const char* sweep;    // the section's analysis line, as worked out by hand
    const char* measured; // the start of the crossover's analysis line
    const char* angular;  // the section's 2 pi f, for its phase
};

class FarSweep : public testing::TestWithParam<FarSweepCase> {};

// Two decades either side of a crossover near the ends of the doubles' range still give numbers
// ngspice reads: the largest double above, the least one below, never "inf" or 0.
TEST_P(FarSweep, TheNetlistsAnalysisStaysWithinTheDoubles) {
    const FarSweepCase& c = GetParam();
    // The parts are always designed for 1000 Hz; only the frequency handed to the netlist writers
    // is extreme, so a failure points at their sweep and phase numbers.
    const calc::Quantities target = computed("1000", "10", "", Alignment::TwelveDb);
    const calc::CrossoverBuild build = calc::exactCrossover(target, Alignment::TwelveDb).value();
    const calc::Crossover crossover = calc::crossoverOf(build, Alignment::TwelveDb);
    const std::string section =
        calc::spiceNetlist(crossover.highPass, Alignment::TwelveDb, Section::HighPass, c.hertz);
    const std::string whole = calc::crossoverNetlist(build, Alignment::TwelveDb, c.hertz);
    for (const std::string* net : {&section, &whole}) {
        // The search covers the whole text, so a name or remark containing "inf" or "nan" would
        // fail as well.
        EXPECT_EQ(net->find("inf"), std::string::npos) << *net;
        EXPECT_EQ(net->find("nan"), std::string::npos) << *net;
    }
    // The closing line end pins the last number; without it a longer number starting with the same
    // digits would match too.
    EXPECT_NE(section.find(std::string(".ac dec 200 ") + c.sweep + '\n'), std::string::npos)
        << section;
    EXPECT_NE(section.find(std::string("Gq 0 q inv 0 ") + c.angular + '\n'), std::string::npos)
        << section;
    EXPECT_NE(whole.find(std::string("ac dec 200 ") + c.measured), std::string::npos) << whole;
}

// Results past either end are held at the nearest double. For the largest, both 100 x f and 2 pi f
// overflow and become 1.7976931348623157e+308. For the least, f / 100 stays at 5e-324, while 2 pi
// f is 6.28 times the least double, rounds to 6 times it and prints as 3e-323.
INSTANTIATE_TEST_SUITE_P(
    Crossovers, FarSweep,
    testing::Values(
        FarSweepCase{"AThousandHertz", 1000, "10 1e+05", "10 1e+05", "6283.185307179586"},
        // 1.911111111111111e+306 × 100 overflows; 2 pi × it does not.
        FarSweepCase{"TwoDecadesBelowTheLargest", 1.911111111111111e+306,
                     "1.9111111111111112e+304 1.7976931348623157e+308",
                     "1.9111111111111112e+304 1.7976931348623157e+308", "1.2007865253720988e+307"},
        FarSweepCase{"TheLargest", 1.7976931348623157e+308,
                     "1.7976931348623156e+306 1.7976931348623157e+308",
                     "1.7976931348623156e+306 1.7976931348623157e+308", "1.7976931348623157e+308"},
        // The least double / 100 underflows to 0.
        FarSweepCase{"TheLeast", 4.9406564584124654e-324, "5e-324 4.94e-322", "5e-324 4.94e-322",
                     "3e-323"}),
    [](const testing::TestParamInfo<FarSweepCase>& info) { return info.param.name; });

} // namespace
