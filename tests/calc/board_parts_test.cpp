// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_netlist.hpp"
#include "calc/board_response.hpp"
#include "calc/board_text.hpp"
#include "calc/bom_text.hpp"

#include "tests/support/built_board.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

namespace {

using calc::Alignment;
using calc::Series;

using support::boardOf;

// A board to build and the inverting stages it must come out with, counting those a 12 dB/octave
// high pass brings as well as those asked for by invertedBands.
struct PartsCase {
    const char* name;
    calc::BoardInputs inputs;
    int inverters; // inverting stages the board must have
};

// One alignment in the list serves for each point, and no series means exact values. The
// compensation, tolerances and chosen builds stay at their defaults.
calc::BoardInputs inputsOf(std::vector<double> points, std::vector<Alignment> alignments,
                           std::optional<calc::PartSeries> series, std::vector<double> levels,
                           std::vector<int> inverted,
                           calc::TypedPart typed = {calc::Box::Resistance, 10e3}) {
    calc::BoardInputs inputs;
    inputs.pointsHertz = std::move(points);
    inputs.alignments = std::move(alignments);
    inputs.series = series;
    inputs.levelsDb = std::move(levels);
    inputs.invertedBands = std::move(inverted);
    inputs.typed = typed;
    return inputs;
}

// The netlist's lines before the measurements, as ngspice reads them.
struct NetlistCount {
    // Keyed by the first letter of the element's name; an E stands for one op-amp.
    std::map<char, int> parts; // R, C, E
    std::vector<double> values;
    std::vector<std::string> nodes;
};

NetlistCount counted(const std::string& netlist) {
    NetlistCount count;
    std::istringstream lines(netlist);
    std::string line;
    // With position 0, rfind can match only at the line's start. Stopping there keeps elements
    // that serve only to measure out of the count; without such a line the whole netlist is read.
    while (std::getline(lines, line) && line.rfind("* Only for the measurements", 0) != 0) {
        if (line.empty() || line[0] == '*' || line[0] == 'V') {
            continue;
        }
        std::istringstream words(line);
        // Only the first two nodes are kept. For an E element these are its output pair, so its
        // controlling nodes are not in the list.
        std::string name, from, to, value;
        words >> name >> from >> to;
        ++count.parts[name[0]];
        count.nodes.push_back(from);
        count.nodes.push_back(to);
        // In an E line the fourth word is a node, not a value, and must not reach stod.
        if (name[0] == 'R' || name[0] == 'C') {
            words >> value;
            count.values.push_back(std::stod(value));
        }
    }
    return count;
}

// The quantities of the bill of materials by kind; the dual packages apart.
std::map<std::string, int> bomQuantities(const std::string& bom, int& duals) {
    // duals is added to and not reset, so the caller starts it at 0. The row of dual packages has
    // the kind op-amp too, so its third cell is looked at first; otherwise packages would be added
    // to the op-amps.
    std::map<std::string, int> quantities;
    std::istringstream lines(bom);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "reference,kind,value,series,tolerance,quantity,band");
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        // R1,R,4700,E12,,1,1 splits into seven cells, the empty tolerance among them. An empty
        // last cell would be lost, as getline ends there, so a row without bands counts as short.
        for (std::string cell; std::getline(row, cell, ',');) {
            cells.push_back(cell);
        }
        // An ASSERT cannot be used in a function that returns a value, so a short row is reported
        // here and then skipped before cells[5] is read.
        EXPECT_GE(cells.size(), 7u) << line;
        if (cells.size() < 7) {
            continue;
        }
        (cells[2] == "dual" ? duals : quantities[cells[1]]) += std::stoi(cells[5]);
    }
    return quantities;
}

bool inSeries(double value, Series series) {
    // The slack is relative, since farads near 1e-8 and ohms near 1e4 both pass through here: 4700
    // may be off by 4.7e-6.
    return std::fabs(calc::nearestInSeries(value, series) - value) <= 1e-9 * value;
}

class BoardParts : public testing::TestWithParam<PartsCase> {};

TEST_P(BoardParts, TheBillOfMaterialsCountsWhatTheNetlistPlaces) {
    const PartsCase& c = GetParam();
    const calc::Board board = boardOf(c.inputs);
    const NetlistCount net = counted(calc::boardNetlist(board));
    int duals = 0;
    std::map<std::string, int> bom = bomQuantities(calc::bomCsv(calc::boardBill(board)), duals);
    EXPECT_GT(net.parts.at('R'), 0);
    EXPECT_EQ(bom["R"], net.parts.at('R'));
    EXPECT_EQ(bom["C"], net.parts.at('C'));
    EXPECT_EQ(bom["op-amp"], net.parts.at('E'));
    // Two op-amps share a package and an odd one takes its own: 5 give (5 + 1) / 2 = 3.
    EXPECT_EQ(duals, (net.parts.at('E') + 1) / 2);
    // Every band has its output node.
    for (std::size_t b = 1; b <= board.bands.size(); ++b) {
        EXPECT_NE(std::find(net.nodes.begin(), net.nodes.end(), "band" + std::to_string(b)),
                  net.nodes.end())
            << b;
    }
    int inverters = 0;
    for (const calc::Filter& filter : board.filters) {
        inverters += filter.kind == calc::FilterKind::Inverter;
    }
    EXPECT_EQ(inverters, c.inverters);
    if (!c.inputs.series) {
        return;
    }
    // With standard parts every physical part is a value of its series, a pair's halves too.
    std::size_t r = 0;
    // This second pass runs over the whole netlist, while net.values ends at the measurements. r
    // keeps line and value in step; an R or C beyond the measurements would find no value left and
    // stop at the ASSERT.
    std::istringstream lines(calc::boardNetlist(board));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || (line[0] != 'R' && line[0] != 'C')) {
            continue;
        }
        ASSERT_LT(r, net.values.size());
        const double value = net.values[r++];
        EXPECT_TRUE(inSeries(value, line[0] == 'R' ? c.inputs.series->resistors
                                                   : c.inputs.series->capacitors))
            << line;
    }
    EXPECT_EQ(r, net.values.size());
}

const calc::PartSeries e24e12{Series::E24, Series::E12};

// Inverters by case: band 2 asked for at 24 dB/octave, 1; one of three points at 12 dB/octave, 1;
// one such point and both bands asked for, 1 + 2 = 3; two such points, 2.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardParts,
    testing::Values(
        PartsCase{"ThreeWayStandardLevelsInverted",
                  inputsOf({300, 3000}, {Alignment::TwentyFourDb}, e24e12, {0, -3.5, -6}, {2}), 1},
        PartsCase{"FourWayExactAllKinds",
                  inputsOf({80, 500, 3500},
                           {Alignment::TwelveDb, Alignment::FortyEightDb, Alignment::TwentyFourDb},
                           std::nullopt, {}, {}),
                  1},
        PartsCase{"TwoWayTwelveE6ByCapacitance",
                  inputsOf({1000}, {Alignment::TwelveDb}, calc::PartSeries{Series::E6, Series::E6},
                           {}, {1, 2}, {calc::Box::Capacitance, 10e-9}),
                  3},
        PartsCase{"ThreeWayTwelveE96Levels",
                  inputsOf({200, 2000}, {Alignment::TwelveDb},
                           calc::PartSeries{Series::E96, Series::E24}, {-10, 0, -30}, {}),
                  2}),
    [](const auto& info) { return std::string(info.param.name); });

struct LevelCase {
    const char* name;
    double db;
    std::optional<Series> series;
    double largestErrorDb;
};

// Half a step of a series of n values a decade, in dB: the nearest bottom resistor to any top
// one is at most that far from the exact one, and the level moves less than the resistor.
double halfStepDb(int n) {
    // A decade of resistance is 20 dB, so E6 gives 20 / 6 / 2 = 1.67 dB and E192 0.05 dB. The 20.0
    // keeps the division from being done in integers.
    return 20.0 / n / 2;
}

class BoardLevels : public testing::TestWithParam<LevelCase> {};

// The divider's level is bottom / (top + bottom); the band far below every point carries it.
TEST_P(BoardLevels, TheDividerGivesTheLevelWithinTheSeriesStep) {
    const LevelCase& c = GetParam();
    calc::BoardInputs inputs;
    inputs.pointsHertz = {1000};
    inputs.alignments = {Alignment::TwentyFourDb};
    inputs.levelsDb = {c.db, 0};
    if (c.series) {
        inputs.series = calc::PartSeries{*c.series, Series::E24};
    }
    const calc::Board board = boardOf(inputs);
    const calc::Filter* level = nullptr;
    // A filter without a divider has an empty level. The loop keeps the last one that has it, and
    // the bands checked below show it to be band 1's.
    for (const calc::Filter& filter : board.filters) {
        if (filter.level) {
            level = &filter;
        }
    }
    ASSERT_NE(level, nullptr);
    const double top = level->level->top.value;
    const double bottom = level->level->bottom.value;
    // Equal resistors would give 20 log10(1 / 2) = -6.02 dB; for -30 dB the top one is about 30.6
    // times the bottom one.
    const double achieved = 20 * std::log10(bottom / (top + bottom));
    EXPECT_LE(std::fabs(achieved - c.db), c.largestErrorDb);
    EXPECT_EQ(level->bands, std::vector<int>{1});
    // Three decades below the point the low pass takes off next to nothing, so band 1 shows the
    // divider alone.
    const std::vector<double> hertz{1};
    const auto rows = calc::sampleBoard(board, hertz);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].bandDb.size(), 2u);
    EXPECT_NEAR(rows[0].bandDb[0], achieved, 1e-6);
    if (c.series) {
        EXPECT_TRUE(inSeries(top, *c.series));
        EXPECT_TRUE(inSeries(bottom, *c.series));
        EXPECT_GE(std::min(top, bottom), calc::practicalOhms.lowest);
        EXPECT_LE(std::max(top, bottom), calc::practicalOhms.highest);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BoardLevels,
                         testing::Values(LevelCase{"ExactSmall", -0.01, std::nullopt, 1e-9},
                                         LevelCase{"Exact", -3.5, std::nullopt, 1e-9},
                                         LevelCase{"ExactLowest", -30, std::nullopt, 1e-9},
                                         LevelCase{"E6", -6, Series::E6, halfStepDb(6)},
                                         LevelCase{"E24", -3.5, Series::E24, halfStepDb(24)},
                                         LevelCase{"E96Lowest", -30, Series::E96, halfStepDb(96)},
                                         LevelCase{"E192Small", -0.1, Series::E192,
                                                   halfStepDb(192)}),
                         [](const auto& info) { return std::string(info.param.name); });

// An inverted band is the same band with its sign turned: the same level, 180 degrees apart.
TEST(BoardInversion, AnInvertedBandIsTheSameBandTurnedOver) {
    // At 12 dB/octave the high passes already bring inverters and at 24 they do not, so the added
    // turn is tried on both.
    for (const Alignment alignment : {Alignment::TwelveDb, Alignment::TwentyFourDb}) {
        calc::BoardInputs plain;
        plain.pointsHertz = {300, 3000};
        plain.alignments = {alignment};
        calc::BoardInputs inverted = plain;
        inverted.invertedBands = {2};
        const std::vector<double> hertz{30, 300, 1000, 3000, 30000};
        const auto a = calc::sampleBoard(boardOf(plain), hertz);
        const auto b = calc::sampleBoard(boardOf(inverted), hertz);
        // Turned over, the middle band cancels its neighbours near the points: a deep null, whose
        // ripple is large and still a number.
        const double ripple = calc::nominalRippleDb(boardOf(inverted));
        EXPECT_TRUE(std::isfinite(ripple));
        EXPECT_GT(ripple, 10);
        ASSERT_EQ(a.size(), hertz.size());
        ASSERT_EQ(b.size(), hertz.size());
        for (std::size_t i = 0; i < hertz.size(); ++i) {
            ASSERT_EQ(a[i].bandDb.size(), 3u);
            ASSERT_EQ(b[i].bandDb.size(), 3u);
            EXPECT_NEAR(a[i].bandDb[1], b[i].bandDb[1], 1e-9);
            // Phases may differ by whole turns: remainder brings the difference into -180 to 180,
            // so 540 and -180 both count as 180.
            EXPECT_NEAR(std::fabs(std::remainder(b[i].bandDegrees[1] - a[i].bandDegrees[1], 360)),
                        180, 1e-6);
            EXPECT_NEAR(a[i].bandDb[2], b[i].bandDb[2], 1e-9);
        }
    }
}

} // namespace
