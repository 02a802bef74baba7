// SPDX-License-Identifier: GPL-3.0-or-later
// The bill of materials counted against builds whose parts are counted here by hand, stage by
// stage: a unity-gain Sallen-Key stage has two resistors, two capacitors and an op-amp, a pair
// is two parts, a level divider and an inverter two resistors and an op-amp each.
#include "calc/bill_of_materials.hpp"
#include "calc/bom_text.hpp"
#include "calc/request.hpp"

#include "tests/support/built_board.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

namespace {

using calc::Alignment;
using calc::BomKind;
using calc::DoublePart;
using calc::Series;

// Parts of one kind by value: how many of each.
using Counts = std::map<double, std::size_t>;

// The bill's lines of a kind, each value once, as counts; values within 1e-8 of one another
// are one value.
Counts countsOf(const calc::BillOfMaterials& bill, BomKind kind) {
    Counts counts;
    for (const calc::BomLine& line : bill.lines) {
        if (line.kind == kind) {
            EXPECT_EQ(counts.count(line.value), 0u) << "a value listed twice";
            counts[line.value] += line.quantity();
        }
    }
    return counts;
}

void expectCounts(const Counts& bill, const Counts& counted, const char* kind) {
    ASSERT_EQ(bill.size(), counted.size()) << kind;
    auto b = bill.begin();
    for (auto c = counted.begin(); c != counted.end(); ++c, ++b) {
        EXPECT_NEAR(b->first, c->first, 1e-8 * c->first) << kind;
        EXPECT_EQ(b->second, c->second) << kind << " of " << c->first;
    }
}

struct ExactCase {
    const char* name;
    Alignment alignment;
};

const ExactCase exactCases[] = {
    {"TwelveDb", Alignment::TwelveDb},
    {"TwentyFourDb", Alignment::TwentyFourDb},
    {"FortyEightDb", Alignment::FortyEightDb},
};

class ExactBill : public testing::TestWithParam<ExactCase> {};

// The exact crossover at 1 kHz from 10 kOhms, its doubled parts made as pairs.
TEST_P(ExactBill, CountsEveryPartOfBothSections) {
    const Alignment alignment = GetParam().alignment;
    const double r = 10e3;
    const double hertz = 1000;
    const double pi = std::numbers::pi;
    // Equal parts at 12 and 48 dB/octave; at 24 the stages are built around 2C and 2R.
    const double c = alignment == Alignment::TwentyFourDb
                         ? 1 / (2 * std::sqrt(2.0) * pi * r * hertz)
                         : 1 / (2 * pi * r * hertz);
    const auto exact = calc::exactCrossover({hertz, r, c}, alignment);
    ASSERT_TRUE(exact.ok());
    const calc::BillOfMaterials bill = calc::crossoverBill(exact.value(), alignment, {}, {});
    Counts resistors;
    Counts capacitors;
    int opAmps = 0;
    switch (alignment) {
    case Alignment::TwelveDb: // a stage each: R, R, C, C
        resistors = {{r, 4}};
        capacitors = {{c, 4}};
        opAmps = 2;
        break;
    case Alignment::TwentyFourDb:
        // Low pass, twice: R, R, C to ground and 2C as C || C. High pass, twice: C, C, R in
        // the feedback and 2R as R + R.
        resistors = {{r, 2 * 2 + 2 * 3}};
        capacitors = {{c, 2 * 3 + 2 * 2}};
        opAmps = 4;
        break;
    case Alignment::FortyEightDb: {
        // Four stages each, of Q1, Q1, Q2, Q2: the low pass keeps R, with 2Q x C and C / 2Q;
        // the high pass keeps C, with R / 2Q and 2Q x R.
        const double q1 = 1 / (2 * std::cos(pi / 8));
        const double q2 = 1 / (2 * std::cos(3 * pi / 8));
        resistors = {
            {r, 8}, {r / (2 * q1), 2}, {2 * q1 * r, 2}, {r / (2 * q2), 2}, {2 * q2 * r, 2}};
        capacitors = {
            {c, 8}, {2 * q1 * c, 2}, {c / (2 * q1), 2}, {2 * q2 * c, 2}, {c / (2 * q2), 2}};
        opAmps = 8;
        break;
    }
    }
    expectCounts(countsOf(bill, BomKind::Resistor), resistors, "R");
    expectCounts(countsOf(bill, BomKind::Capacitor), capacitors, "C");
    EXPECT_EQ(bill.opAmps, opAmps);
    EXPECT_EQ(bill.dualPackages(), opAmps / 2);
    for (const calc::BomLine& line : bill.lines) {
        EXPECT_FALSE(line.series.has_value()) << "exact values are of no series";
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, ExactBill, testing::ValuesIn(exactCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SnappedCase {
    const char* name;
    const char* frequency;
    const char* resistance;
    const char* capacitance;
    calc::PartSeries series;
};

const SnappedCase snappedCases[] = {
    {"ResistanceTyped", "1000", "10", "", {Series::E24, Series::E12}},
    {"CapacitanceTyped", "192", "", "47", {Series::E12, Series::E6}},
    {"BothTyped", "", "10", "11.25", {Series::E96, Series::E96}},
};

class SnappedBill : public testing::TestWithParam<SnappedCase> {};

// Every listed 24 dB/octave build, its doubled parts counted as they are made: one part of the
// doubled value, or a pair of halves.
TEST_P(SnappedBill, CountsTheDoubledPartsAsTheyAreMade) {
    const SnappedCase& c = GetParam();
    const auto request = calc::designRequest({c.frequency, c.resistance, c.capacitance},
                                             {Alignment::TwentyFourDb, c.series, {}, 5});
    ASSERT_TRUE(request.ok());
    const auto design = calc::designCrossovers(request.value());
    ASSERT_TRUE(design.ok());
    ASSERT_FALSE(design.value().builds.empty());
    const calc::Tolerances tolerances{1, 5};
    for (const calc::CrossoverBuild& build : design.value().builds) {
        ASSERT_TRUE(build.doubleC.has_value());
        ASSERT_TRUE(build.doubleR.has_value());
        Counts resistors{{build.ohms, 6}};
        Counts capacitors{{build.farads, 6}};
        const bool cPair = build.doubleC->madeAs == DoublePart::Pair;
        const bool rPair = build.doubleR->madeAs == DoublePart::Pair;
        capacitors[cPair ? build.doubleC->value / 2 : build.doubleC->value] += cPair ? 4 : 2;
        resistors[rPair ? build.doubleR->value / 2 : build.doubleR->value] += rPair ? 4 : 2;
        const calc::BillOfMaterials bill =
            calc::crossoverBill(build, Alignment::TwentyFourDb, c.series, tolerances);
        expectCounts(countsOf(bill, BomKind::Resistor), resistors, "R");
        expectCounts(countsOf(bill, BomKind::Capacitor), capacitors, "C");
        EXPECT_EQ(bill.opAmps, 4);
        ASSERT_TRUE(bill.tolerances.has_value());
        for (const calc::BomLine& line : bill.lines) {
            if (line.kind == BomKind::OpAmp) {
                continue;
            }
            const Series series =
                line.kind == BomKind::Resistor ? c.series.resistors : c.series.capacitors;
            const bool standard = std::fabs(calc::nearestInSeries(line.value, series) -
                                            line.value) <= 1e-9 * line.value;
            EXPECT_EQ(line.series.has_value(), standard) << line.value;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, SnappedBill, testing::ValuesIn(snappedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoardCase {
    const char* name;
    std::vector<double> points;
    Alignment alignment;
    std::vector<double> levels;
    std::vector<int> inverted;
    // Counted by hand from the board's blocks, as the comment of each case says.
    std::size_t resistors;
    std::size_t capacitors;
    int opAmps;
    std::vector<int> opAmpBands; // the bands the op-amps serve
};

const BoardCase boardCases[] = {
    // LP(300) and HP(300), a stage each, and the inverter after the 12 dB/octave high pass.
    {"TwoWayTwelveDb", {300}, Alignment::TwelveDb, {}, {}, 4 + 2, 4, 3, {1, 2}},
    // LP(f1), HP(f1), LP(f2), HP(f2) of two stages each: a low pass has 4 R and 6 C (2C as
    // C || C), a high pass 6 R (2R as R + R) and 4 C; a divider on band 2, an inverter on 3.
    {"ThreeWayLevelAndInverter",
     {300, 3000},
     Alignment::TwentyFourDb,
     {0, -6, 0},
     {3},
     20 + 2 + 2,
     20,
     8 + 1 + 1,
     {1, 2, 3}},
    // Three points at 12 dB/octave, each high pass with its inverter, no levels.
    {"FourWayTwelveDb",
     {100, 1000, 10000},
     Alignment::TwelveDb,
     {},
     {},
     3 * 4 + 3 * 2,
     3 * 4,
     3 * 2 + 3,
     {1, 2, 3, 4}},
};

class BoardBill : public testing::TestWithParam<BoardCase> {};

// Uncompensated boards of exact values: the bands' filters alone.
TEST_P(BoardBill, CountsEveryBlockOfTheBoard) {
    const BoardCase& c = GetParam();
    calc::BoardInputs inputs;
    inputs.pointsHertz = c.points;
    inputs.alignments = {c.alignment};
    inputs.levelsDb = c.levels;
    inputs.invertedBands = c.inverted;
    inputs.compensated = false;
    const calc::Board board = support::boardOf(inputs);
    const calc::BillOfMaterials bill = calc::boardBill(board);
    std::size_t resistors = 0;
    std::size_t capacitors = 0;
    std::vector<int> opAmpBands;
    for (const calc::BomLine& line : bill.lines) {
        (line.kind == BomKind::Resistor ? resistors : capacitors) +=
            line.kind == BomKind::OpAmp ? 0 : line.quantity();
        if (line.kind == BomKind::OpAmp) {
            EXPECT_EQ(line.quantity(), std::size_t(c.opAmps));
            opAmpBands = line.bands;
        }
    }
    EXPECT_EQ(resistors, c.resistors);
    EXPECT_EQ(capacitors, c.capacitors);
    EXPECT_EQ(bill.opAmps, c.opAmps);
    EXPECT_EQ(bill.dualPackages(), (c.opAmps + 1) / 2);
    EXPECT_EQ(opAmpBands, c.opAmpBands);
    // Each point's capacitors are C = 1 / (2 pi R f), or at 24 dB/octave 1 / (2 sqrt2 pi R f),
    // from the board's 10 kOhms: 4 of them a point at 12, 10 at 24 dB/octave.
    const Counts counted = countsOf(bill, BomKind::Capacitor);
    ASSERT_EQ(counted.size(), c.points.size());
    auto line = counted.rbegin(); // the lowest point has the largest C
    for (const double hertz : c.points) {
        const double root = c.alignment == Alignment::TwentyFourDb ? std::sqrt(2.0) : 1;
        const double farads = 1 / (2 * root * std::numbers::pi * 10e3 * hertz);
        EXPECT_NEAR(line->first, farads, 1e-8 * farads) << hertz;
        EXPECT_EQ(line->second, c.alignment == Alignment::TwentyFourDb ? 10u : 4u) << hertz;
        ++line;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardBill, testing::ValuesIn(boardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The texts of a bill made by hand: the summary's plurals and the tolerance only where given.
TEST(BillText, SaysEachLineAndTheSummary) {
    calc::BillOfMaterials bill;
    bill.lines = {{BomKind::Resistor, 4700, Series::E12, {"R1"}, {1}},
                  {BomKind::Capacitor, 2.2e-8, std::nullopt, {"C1", "C2"}, {1, 2}},
                  {BomKind::OpAmp, 0, std::nullopt, {"U1"}, {2}}};
    bill.opAmps = 1;
    EXPECT_EQ(calc::bomSummary(bill), "1 resistor, 2 capacitors, 1 op-amp (1 dual package)");
    EXPECT_EQ(calc::bomLineText(bill.lines[0], calc::Tolerances{1, 5}),
              "1 x 4.7 kOhms, E12, 1 % (band 1): R1");
    EXPECT_EQ(calc::bomLineText(bill.lines[1], std::nullopt), "2 x 22 nF (bands 1 2): C1 C2");
    EXPECT_EQ(calc::bomCsv(bill), "reference,kind,value,series,tolerance,quantity,band\n"
                                  "R1,R,4700,E12,,1,1\n"
                                  "C1 C2,C,2.2e-08,,,2,1 2\n"
                                  "U1,op-amp,single,,,1,2\n"
                                  ",op-amp,dual,,,1,2\n");
    const calc::BillOfMaterials empty;
    EXPECT_EQ(calc::bomSummary(empty), "0 resistors, 0 capacitors, 0 op-amps (0 dual packages)");
    EXPECT_EQ(calc::bomJson(empty),
              "{\n  \"lines\": [],\n  \"op_amps\": 0,\n  \"dual_packages\": 0\n}\n");
}

} // namespace
