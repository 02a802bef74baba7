// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover_response.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using calc::Alignment;
using calc::Section;

calc::Quantities computed(const char* f, const char* r, const char* c, Alignment alignment) {
    return calc::calculate({f, r, c}, alignment).value();
}

TEST(Stages, TheComputedValuesGiveTheTargetFrequencyAndQ) {
    struct Case {
        Alignment alignment;
        Section section;
        double q;
    };
    for (const Case& c : {Case{Alignment::TwentyFourDb, Section::LowPass, std::sqrt(0.5)},
                          Case{Alignment::TwentyFourDb, Section::HighPass, std::sqrt(0.5)},
                          Case{Alignment::TwelveDb, Section::LowPass, 0.5},
                          Case{Alignment::TwelveDb, Section::HighPass, 0.5}}) {
        const calc::Quantities target = computed("1000", "10", "", c.alignment);
        const calc::Build build = calc::exactBuild(target, c.alignment, c.section);
        EXPECT_NEAR(build.hertz, 1000, 1e-3);
        ASSERT_EQ(build.q.size(), c.alignment == Alignment::TwelveDb ? 1u : 2u);
        for (const double q : build.q) {
            EXPECT_NEAR(q, c.q, 1e-12);
        }
    }
}

TEST(Snapping, TheBestBuildIsNotAlwaysTheNearestValue) {
    // 219 Hz with 10 kOhms wants 51.4 nF; 56 nF is the nearest E12 value, but 47 nF with the
    // nearest standard 2C, 100 nF, lands closer to the frequency.
    const calc::Quantities target = computed("219", "10", "", Alignment::TwentyFourDb);
    const auto builds =
        calc::rankBuilds(target, calc::Box::Capacitance, calc::Series::E12, calc::Series::E12,
                         Alignment::TwentyFourDb, Section::LowPass, 5);
    ASSERT_EQ(builds.size(), 5u);
    EXPECT_DOUBLE_EQ(calc::nearestInSeries(target.capacitanceFarads, calc::Series::E12), 56e-9);
    EXPECT_DOUBLE_EQ(builds[0].farads, 47e-9);
    EXPECT_DOUBLE_EQ(builds[0].doubled, 100e-9);
    EXPECT_EQ(builds[0].doublePart, calc::DoublePart::Nearest);
    EXPECT_EQ(builds[0].ohms, 10000) << "the typed resistance is kept";
    for (std::size_t i = 1; i < builds.size(); ++i) {
        EXPECT_LE(std::fabs(builds[i - 1].errorPercent), std::fabs(builds[i].errorPercent));
    }
}

TEST(Snapping, ThePairKeepsTheButterworthQAndTheNearestValueDoesNot) {
    const calc::Quantities target = computed("1000", "10", "", Alignment::TwentyFourDb);
    const auto builds =
        calc::rankBuilds(target, calc::Box::Capacitance, calc::Series::E24, calc::Series::E12,
                         Alignment::TwentyFourDb, Section::LowPass, 5);
    bool sawPair = false;
    bool sawNearest = false;
    for (const calc::Build& build : builds) {
        ASSERT_EQ(build.q.size(), 2u);
        if (build.doublePart == calc::DoublePart::Pair) {
            sawPair = true;
            EXPECT_NEAR(build.q[0], std::sqrt(0.5), 1e-12);
            EXPECT_DOUBLE_EQ(build.doubled, 2 * build.farads);
        } else {
            sawNearest = true;
            // 12 nF with 22 nF for 2C: Q = sqrt(22/12) / 2.
            if (build.farads == 12e-9) {
                EXPECT_NEAR(build.q[0], std::sqrt(22.0 / 12.0) / 2, 1e-9);
            }
        }
    }
    EXPECT_TRUE(sawPair && sawNearest);
}

TEST(Snapping, TheResistancePathSnapsTheResistorAndKeepsTheCapacitor) {
    const calc::Quantities target = computed("1000", "", "10", Alignment::TwentyFourDb);
    const auto builds =
        calc::rankBuilds(target, calc::Box::Resistance, calc::Series::E24, calc::Series::E12,
                         Alignment::TwentyFourDb, Section::HighPass, 5);
    ASSERT_FALSE(builds.empty());
    for (const calc::Build& build : builds) {
        EXPECT_EQ(build.farads, 1e-8);
    }
    EXPECT_DOUBLE_EQ(builds[0].ohms, 11e3);
    EXPECT_EQ(calc::snappedPart({"", "10", "10"}), std::nullopt);
    EXPECT_EQ(calc::snappedPart({"1000", "", "10"}), calc::Box::Resistance);
}

struct Row {
    double hertz, lowDb, lowDeg, highDb, highDeg, sumDb, sumDeg;
};

std::vector<Row> rows(const std::string& csv) {
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "frequency,lp_db,lp_deg,hp_db,hp_deg,sum_db,sum_deg");
    std::vector<Row> out;
    while (std::getline(in, line)) {
        Row row{};
        char comma;
        std::istringstream fields(line);
        fields >> row.hertz >> comma >> row.lowDb >> comma >> row.lowDeg >> comma >> row.highDb >>
            comma >> row.highDeg >> comma >> row.sumDb >> comma >> row.sumDeg;
        out.push_back(row);
    }
    return out;
}

class Response : public testing::TestWithParam<Alignment> {};

TEST_P(Response, EachSectionIsSixDecibelsDownAtTheCrossoverAndTheSumIsFlat) {
    const calc::Quantities target = computed("1000", "10", "", GetParam());
    const calc::Crossover crossover =
        calc::crossoverOf(target.resistanceOhms, target.capacitanceFarads, GetParam(),
                          calc::DoublePart::Pair, calc::Series::E24, calc::Series::E24);
    const std::vector<Row> table = rows(calc::responseCsv(crossover, GetParam(), {}));
    // 10 Hz to 100 kHz is 13.29 octaves: 266 points at 20 per octave, from 10 Hz on.
    ASSERT_EQ(table.size(), 266u);
    EXPECT_DOUBLE_EQ(table.front().hertz, 10);
    EXPECT_LE(table.back().hertz, 100000);
    EXPECT_NEAR(table[20].hertz, 20, 1e-4);
    for (const Row& row : table) {
        EXPECT_NEAR(row.sumDb, 0, 0.01) << row.hertz;
    }
    // The sections at the crossover itself.
    const double lowDb =
        20 * std::log10(
                 std::abs(calc::response(crossover.lowPass, Section::LowPass, target.frequencyHz)));
    const double highDb = 20 * std::log10(std::abs(calc::response(
                                   crossover.highPass, Section::HighPass, target.frequencyHz)));
    EXPECT_NEAR(lowDb, -6.02, 0.005);
    EXPECT_NEAR(highDb, -6.02, 0.005);
    // Symmetry: the low pass an octave below mirrors the high pass an octave above.
    const double below = std::abs(calc::response(crossover.lowPass, Section::LowPass, 250));
    const double above = std::abs(calc::response(crossover.highPass, Section::HighPass, 4000));
    EXPECT_NEAR(below, above, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Alignments, Response,
                         testing::Values(Alignment::TwelveDb, Alignment::TwentyFourDb));

TEST(Response, AtTwelveDecibelsTheHighPassMustBeInverted) {
    const calc::Quantities target = computed("1000", "10", "", Alignment::TwelveDb);
    const calc::Crossover crossover =
        calc::crossoverOf(target.resistanceOhms, target.capacitanceFarads, Alignment::TwelveDb,
                          calc::DoublePart::Pair, calc::Series::E24, calc::Series::E24);
    const auto low = calc::response(crossover.lowPass, Section::LowPass, 1000);
    const auto high = calc::response(crossover.highPass, Section::HighPass, 1000);
    EXPECT_LT(std::abs(low + high), 0.01) << "in phase they cancel at the crossover";
    EXPECT_NEAR(std::abs(low - high), 1.0, 1e-6);
}

TEST(Netlist, DrawsTheSectionWithItsValues) {
    const calc::Quantities target = computed("1000", "10", "", Alignment::TwentyFourDb);
    const calc::Build build = calc::exactBuild(target, Alignment::TwentyFourDb, Section::LowPass);
    const std::string net =
        calc::spiceNetlist(calc::stages(build.ohms, build.farads, build.doubled,
                                        Alignment::TwentyFourDb, Section::LowPass),
                           Alignment::TwentyFourDb, Section::LowPass, 1000);
    EXPECT_NE(net.find("Vin in 0 AC 1\n"), std::string::npos);
    EXPECT_NE(net.find("R1a in j1 10000\n"), std::string::npos);
    EXPECT_NE(net.find("C1f j1 o1 2.2507907906926722e-08\n"), std::string::npos);
    EXPECT_NE(net.find("C2g p2 0 1.1253953953463361e-08\n"), std::string::npos);
    EXPECT_NE(net.find("E2 out 0 p2 out 1e9\n"), std::string::npos);
    EXPECT_NE(net.find(".meas ac gain_db find vdb(out) at=1000\n"), std::string::npos);
    EXPECT_TRUE(net.ends_with(".end\n"));
}

} // namespace
