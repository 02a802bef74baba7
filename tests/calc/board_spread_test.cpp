// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_netlist.hpp"
#include "calc/board_response.hpp"
#include "calc/board_spread.hpp"
#include "calc/board_text.hpp"
#include "tests/support/built_board.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

std::vector<double> bandHertz(const calc::BoardSpread& spread) {
    std::vector<double> hertz;
    for (const calc::LevelBand& band : spread.sumBand) {
        hertz.push_back(band.hertz);
    }
    return hertz;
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
    // The band closes on the nominal sum.
    const std::vector<calc::BoardResponseRow> nominal = calc::sampleBoard(board, bandHertz(spread));
    ASSERT_EQ(nominal.size(), spread.sumBand.size());
    ASSERT_FALSE(nominal.empty());
    for (std::size_t k = 0; k < nominal.size(); ++k) {
        EXPECT_NEAR(spread.sumBand[k].p5Db, nominal[k].sumDb, 1e-9) << nominal[k].hertz;
        EXPECT_NEAR(spread.sumBand[k].p95Db, nominal[k].sumDb, 1e-9) << nominal[k].hertz;
    }
}

// The band spans the ripple's grid, from the lowest point / 10 to the highest × 10 at even
// steps, with at most boardBandPoints points. Parts within 0.1 % move every pole's frequency
// and Q and every level divider's gain by at most 0.2 %, which moves each band by at most
// its slope, 48 dB an octave at the steepest, times log2(1.002): 0.14 dB. Where the bands
// overlap they share it, so the sum moves by no more than that. The band holds the nominal
// sum, its bottom never above its top.
TEST_P(BoardSpreads, ATinyToleranceKeepsTheBandAtTheNominalSum) {
    const calc::Board board = boardOf(inputsOf(GetParam()));
    const calc::BoardSpread spread = calc::boardSpread(board, {0.1, 0.1}, 200);
    const std::vector<double> hertz = bandHertz(spread);
    ASSERT_GE(hertz.size(), 49u);
    EXPECT_LE(hertz.size(), calc::boardBandPoints);
    EXPECT_DOUBLE_EQ(hertz.front(), board.points.front().request.target.frequencyHz / 10);
    const double top = board.points.back().request.target.frequencyHz * 10;
    EXPECT_LE(hertz.back(), top * (1 + 1e-12));
    const double step = std::log10(hertz[1] / hertz[0]);
    EXPECT_GE(std::log10(hertz.back()) + step, std::log10(top) - 1e-9);
    const std::vector<calc::BoardResponseRow> nominal = calc::sampleBoard(board, hertz);
    ASSERT_EQ(nominal.size(), hertz.size());
    double widest = 0;
    for (std::size_t k = 0; k < hertz.size(); ++k) {
        const calc::LevelBand& band = spread.sumBand[k];
        if (k > 0) {
            EXPECT_NEAR(std::log10(hertz[k] / hertz[k - 1]), step, 1e-9) << hertz[k];
        }
        EXPECT_LE(band.p5Db, band.p95Db) << hertz[k];
        EXPECT_GE(band.p5Db, nominal[k].sumDb - 0.14) << hertz[k];
        EXPECT_LE(band.p95Db, nominal[k].sumDb + 0.14) << hertz[k];
        widest = std::max(widest, band.p95Db - band.p5Db);
    }
    // Drawn parts do spread it.
    EXPECT_GT(widest, 0);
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

void expectSameFigures(const calc::BoardSpread& got, const calc::BoardSpread& expected) {
    EXPECT_EQ(got.draws, expected.draws);
    EXPECT_EQ(got.leftOut, expected.leftOut);
    ASSERT_TRUE(got.figures && expected.figures);
    const auto same = [](const calc::Percentiles& a, const calc::Percentiles& b) {
        EXPECT_EQ(a.p5, b.p5);
        EXPECT_EQ(a.p50, b.p50);
        EXPECT_EQ(a.p95, b.p95);
    };
    same(got.figures->sumRippleDb, expected.figures->sumRippleDb);
    ASSERT_EQ(got.figures->gapPercent.size(), expected.figures->gapPercent.size());
    for (std::size_t p = 0; p < got.figures->gapPercent.size(); ++p) {
        same(got.figures->gapPercent[p], expected.figures->gapPercent[p]);
    }
    ASSERT_EQ(got.sumBand.size(), expected.sumBand.size());
    ASSERT_FALSE(got.sumBand.empty());
    for (std::size_t k = 0; k < got.sumBand.size(); ++k) {
        EXPECT_EQ(got.sumBand[k].hertz, expected.sumBand[k].hertz);
        EXPECT_EQ(got.sumBand[k].p5Db, expected.sumBand[k].p5Db);
        EXPECT_EQ(got.sumBand[k].p95Db, expected.sumBand[k].p95Db);
    }
}

// Stretches of draws, each drawn on its own from its first draw and put together in order, give
// the figures of one pass to the last digit, whatever the stretches.
TEST_P(BoardSpreads, StretchesPutTogetherGiveTheFiguresOfOnePass) {
    const calc::Board board = boardOf(inputsOf(GetParam()));
    const calc::Tolerances tolerances{1, 5};
    const calc::BoardSpread whole = calc::boardSpread(board, tolerances, 120);
    const std::vector<std::vector<int>> splits = {{0, 120}, {0, 1, 120}, {0, 40, 41, 100, 120}};
    for (const std::vector<int>& ends : splits) {
        calc::BoardSpreadDraws first(board, tolerances, ends[0]);
        ASSERT_TRUE(first.drawUpTo(ends[1]));
        for (std::size_t k = 2; k < ends.size(); ++k) {
            calc::BoardSpreadDraws next(board, tolerances, ends[k - 1]);
            ASSERT_TRUE(next.drawUpTo(ends[k]));
            first.append(next);
        }
        expectSameFigures(first.spread(), whole);
    }
}

// A run asks whether it is still wanted before its first draw and every
// boardDrawsBetweenChecks draws after, and stops at the first no, with the draws made so far.
TEST(BoardSpreadDraws, StopsAtTheFirstCheckThatSaysNo) {
    const calc::Board board = boardOf(inputsOf({"ThreeWay",
                                                {300, 3000},
                                                {Alignment::TwentyFourDb},
                                                {calc::Series::E24, calc::Series::E12},
                                                {}}));
    constexpr int every = calc::boardDrawsBetweenChecks;
    struct Row {
        int firstDraw;
        int yeses; // the checks answered yes before the first no; -1 for never no
        int asked; // draws asked for
        int drawn;
    };
    const Row rows[] = {
        {0, 0, 100, 0},                        // stopped before any draw
        {0, 2, 100, 2 * every},                // after two checks' worth of draws
        {2 * every, 1, 100, every},            // a later stretch counts from its own first draw
        {0, -1, every * 3 + 1, every * 3 + 1}, // never stopped: every draw up to the end
        {0, 4, every * 3 + 1, every * 3 + 1},  // the end comes before the fifth check
    };
    for (const Row& row : rows) {
        calc::BoardSpreadDraws draws(board, {1, 5}, row.firstDraw);
        int checks = 0;
        const bool whole = draws.drawUpTo(row.firstDraw + row.asked, [&checks, &row] {
            return row.yeses < 0 || checks++ < row.yeses;
        });
        EXPECT_EQ(whole, row.drawn == row.asked) << row.firstDraw << ' ' << row.yeses;
        EXPECT_EQ(draws.spread().draws, row.drawn) << row.firstDraw << ' ' << row.yeses;
    }
}

// The percentile of values sorted here, linear between the two nearest ranks.
double sortedPercentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const double rank = fraction * double(values.size() - 1);
    const auto below = std::size_t(std::floor(rank));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (rank - double(below)) * (values[above] - values[below]);
}

// The band's edges at each frequency are the 5th and 95th percentiles of the drawn boards' sums
// there, as the same boards, drawn here and their sums sorted, give them: from a single draw
// (both edges its sum) to a few dozen.
TEST(BoardSumBand, EdgesAreThePercentilesOfTheDrawnSums) {
    const calc::Board board = boardOf(inputsOf({"ThreeWay",
                                                {300, 3000},
                                                {Alignment::TwentyFourDb},
                                                {calc::Series::E24, calc::Series::E12},
                                                {}}));
    const calc::Tolerances tolerances{1, 5};
    for (const int draws : {1, 2, 3, 21, 40}) {
        const calc::BoardSpread spread = calc::boardSpread(board, tolerances, draws);
        ASSERT_EQ(spread.leftOut, 0) << draws;
        const std::vector<double> hertz = bandHertz(spread);
        ASSERT_FALSE(hertz.empty()) << draws;
        std::vector<std::vector<double>> sums(hertz.size());
        calc::DrawnBoards drawn(board, tolerances);
        for (int d = 0; d < draws; ++d) {
            const std::vector<calc::BoardResponseRow> rows = calc::sampleBoard(drawn.next(), hertz);
            ASSERT_EQ(rows.size(), hertz.size());
            for (std::size_t k = 0; k < rows.size(); ++k) {
                sums[k].push_back(rows[k].sumDb);
            }
        }
        for (std::size_t k = 0; k < hertz.size(); ++k) {
            EXPECT_NEAR(spread.sumBand[k].p5Db, sortedPercentile(sums[k], 0.05), 1e-9)
                << draws << " draws at " << hertz[k];
            EXPECT_NEAR(spread.sumBand[k].p95Db, sortedPercentile(sums[k], 0.95), 1e-9)
                << draws << " draws at " << hertz[k];
        }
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
