// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_netlist.hpp"
#include "calc/board_spread.hpp"
#include "calc/board_text.hpp"
#include "tests/support/built_board.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using calc::Alignment;
using support::boardOf;

struct SpreadCase {
    const char* name;
    std::vector<double> points;
    std::vector<Alignment> alignments;
    calc::PartSeries series;
    std::vector<double> levels;
};

calc::BoardInputs inputsOf(const SpreadCase& c) {
    calc::BoardInputs inputs;
    inputs.pointsHertz = c.points;
    inputs.alignments = c.alignments;
    inputs.series = c.series;
    inputs.levelsDb = c.levels;
    return inputs;
}

int netlistParts(const calc::Board& board) {
    std::istringstream lines(calc::boardNetlist(board));
    int parts = 0;
    for (std::string line; std::getline(lines, line);) {
        parts += !line.empty() && (line[0] == 'R' || line[0] == 'C');
    }
    return parts;
}

class BoardSpreads : public testing::TestWithParam<SpreadCase> {};

// Every physical part of the board is drawn, a pair's halves each, a shared stage once.
TEST_P(BoardSpreads, EveryPhysicalPartIsDrawnOnce) {
    calc::Board board = boardOf(inputsOf(GetParam()));
    int drawn = 0;
    for (calc::Filter& filter : board.filters) {
        calc::visitParts(filter, [&drawn](calc::PartKind, calc::PartValue& part) {
            drawn += part.made == calc::Made::Single ? 1 : 2;
        });
    }
    EXPECT_EQ(drawn, netlistParts(board));
}

// Parts without tolerance draw the nominal board: every percentile is its figure.
TEST_P(BoardSpreads, NoToleranceGivesTheNominalFigures) {
    const calc::Board board = boardOf(inputsOf(GetParam()));
    const calc::BoardSpread spread = calc::boardSpread(board, {0, 0}, 20);
    EXPECT_EQ(spread.draws, 20);
    EXPECT_EQ(spread.leftOut, 0);
    ASSERT_TRUE(spread.figures);
    const double ripple = calc::nominalRippleDb(board);
    for (const double p : {spread.figures->sumRippleDb.p5, spread.figures->sumRippleDb.p95}) {
        EXPECT_NEAR(p, ripple, 1e-9);
    }
    ASSERT_EQ(spread.figures->gapPercent.size(), board.points.size());
    for (std::size_t p = 0; p < board.points.size(); ++p) {
        const calc::PointCrossing crossing = calc::crossingOf(board, int(p));
        const double gap = (crossing.highHertz - crossing.lowHertz) /
                           board.points[p].request.target.frequencyHz * 100;
        EXPECT_NEAR(spread.figures->gapPercent[p].p50, gap, 1e-9);
    }
}

// Real parts spread the sum: the ripple rises above the nominal one and the gaps straddle it.
TEST_P(BoardSpreads, TolerancesSpreadTheRippleAndTheGaps) {
    const calc::Board board = boardOf(inputsOf(GetParam()));
    const calc::BoardSpread spread = calc::boardSpread(board, {1, 5}, 200);
    ASSERT_TRUE(spread.figures);
    const calc::Percentiles& ripple = spread.figures->sumRippleDb;
    EXPECT_LE(ripple.p5, ripple.p50);
    EXPECT_LE(ripple.p50, ripple.p95);
    EXPECT_GT(ripple.p95, calc::nominalRippleDb(board) + 0.01);
    for (const calc::Percentiles& gap : spread.figures->gapPercent) {
        EXPECT_LT(gap.p5, 0);
        EXPECT_GT(gap.p95, 0);
    }
}

const calc::PartSeries e24e12{calc::Series::E24, calc::Series::E12};

INSTANTIATE_TEST_SUITE_P(
    Table, BoardSpreads,
    testing::Values(
        SpreadCase{"TwoWay", {1000}, {Alignment::TwentyFourDb}, e24e12, {}},
        SpreadCase{"ThreeWayLevels", {300, 3000}, {Alignment::TwentyFourDb}, e24e12, {0, -3.5, -6}},
        SpreadCase{"FourWayMixed",
                   {80, 500, 3500},
                   {Alignment::TwelveDb, Alignment::TwentyFourDb, Alignment::TwelveDb},
                   {calc::Series::E96, calc::Series::E24},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
