// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_netlist.hpp"
#include "calc/board_response.hpp"
#include "calc/board_text.hpp"
#include "calc/bom_text.hpp"

#include "tests/support/built_board.hpp"
#include "tests/support/textbook_tree.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <sstream>

namespace {

using calc::Alignment;
using cplx = std::complex<double>;

// Checks a board's sampled response against figures worked out here from the textbook crossover
// tree and from all-pass delay formulas. The tests fill a BoardInputs, let boardOf turn it into a
// board and read it back through sampleBoard or nominalRippleDb. The ripple a sweep finds here is
// then held against the ripple the calculator reports. Delay cases use a single point at 1 kHz, so
// their expected values rest on w0, q1 and q2, which have to stay in step with that point.
constexpr Alignment a12 = Alignment::TwelveDb;
constexpr Alignment a24 = Alignment::TwentyFourDb;
constexpr Alignment a48 = Alignment::FortyEightDb;

using support::idealBands;

// Takes an amplitude ratio, so 0.5 gives -6.02 dB. A ratio of 0 gives minus infinity, which no
// EXPECT_NEAR would match.
double db(cplx value) {
    return 20 * std::log10(std::abs(value));
}

using support::boardOf;

struct SumCase {
    const char* name;
    std::vector<double> points;
    std::vector<Alignment> alignments;
    // Sets both the board and the ideal tree, and picks which way the ripple is judged: under 1e-6
    // dB when true, over 1e-3 dB when false.
    bool compensated;
};

class BoardSums : public testing::TestWithParam<SumCase> {};

// Every band and the sum at each frequency against the textbook tree, and the ripple: an
// all-pass (0 dB) when compensated, the tree's own ripple when not.
TEST_P(BoardSums, EveryBandAndTheSumFollowTheTextbookTree) {
    const SumCase& c = GetParam();
    calc::BoardInputs inputs;
    inputs.pointsHertz = c.points;
    inputs.alignments = c.alignments;
    inputs.compensated = c.compensated;
    const calc::Board board = boardOf(inputs);
    const double from = c.points.front() / 10;
    const double to = c.points.back() * 10;
    std::vector<double> hertz;
    // Steps by a constant ratio, 400 to the decade: for a single 1 kHz point that is about 800
    // samples from 100 Hz to 10 kHz.
    for (double f = from; f <= to; f *= std::pow(10.0, 1.0 / 400)) {
        hertz.push_back(f);
    }
    const std::vector<calc::BoardResponseRow> rows = calc::sampleBoard(board, hertz);
    ASSERT_EQ(rows.size(), hertz.size());
    double lowest = INFINITY;
    double highest = -INFINITY;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<cplx> bands = idealBands(c.points, c.alignments, c.compensated, hertz[i]);
        ASSERT_EQ(rows[i].bandDb.size(), bands.size());
        // The bands are added as complex values, because their phases decide the sum: two bands of
        // 0.5 make 0 dB in phase and cancel when opposed.
        cplx sum = 0;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            EXPECT_NEAR(rows[i].bandDb[b], db(bands[b]), 1e-6) << hertz[i] << " Hz, band " << b + 1;
            sum += bands[b];
        }
        EXPECT_NEAR(rows[i].sumDb, db(sum), 1e-6) << hertz[i] << " Hz";
        lowest = std::min(lowest, db(sum));
        highest = std::max(highest, db(sum));
    }
    // The sweep can step over the exact top of a peak by a fraction of a sample, so this match is
    // looser than the 1e-6 dB asked of single figures.
    EXPECT_NEAR(calc::nominalRippleDb(board), highest - lowest, 1e-4);
    if (c.compensated) {
        EXPECT_LT(highest - lowest, 1e-6);
    } else {
        EXPECT_GT(highest - lowest, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoardSums,
    testing::Values(SumCase{"TwoWay12", {1000}, {a12}, true},
                    SumCase{"TwoWay48", {1000}, {a48}, true},
                    SumCase{"ThreeWay24", {300, 3000}, {a24, a24}, true},
                    SumCase{"ThreeWay24Bare", {300, 3000}, {a24, a24}, false},
                    SumCase{"ThreeWayOctave12", {300, 600}, {a12, a12}, true},
                    SumCase{"ThreeWay12Bare", {300, 3000}, {a12, a12}, false},
                    SumCase{"FourWayMixed", {80, 500, 3500}, {a24, a48, a24}, true},
                    SumCase{"FourWayAllKinds", {80, 500, 3500}, {a12, a48, a24}, true},
                    SumCase{"FourWayMixedBare", {80, 500, 3500}, {a24, a48, a12}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The figure quoted for builders: a 3-way LR4 at 300 and 3000 Hz without the all-pass sums
// to LP(f1) + HP(f1) AP(f2) with 0.114 dB of ripple.
TEST(BoardSum, ThreeWayWithoutTheAllPassRipplesByTheQuotedFigure) {
    // One alignment serves both points here; the table above names one for each point.
    calc::BoardInputs inputs;
    inputs.pointsHertz = {300, 3000};
    inputs.alignments = {a24};
    inputs.compensated = false;
    EXPECT_NEAR(calc::nominalRippleDb(boardOf(inputs)), 0.114, 0.0005);
}

struct DelayCase {
    const char* name;
    Alignment alignment;
    double hertz; // where the delay is read
    double microseconds;
};

class BoardDelays : public testing::TestWithParam<DelayCase> {};

// A 2-way crossover at 1 kHz sums to an all-pass whose group delay at DC is 2 / (Q ω0) for
// each second-order stage (2 / ω0 for the first order of 12 dB/octave), and at f0 4Q / ω0
// (1 / ω0).
TEST_P(BoardDelays, TheSumDelaysAsItsAllPass) {
    const DelayCase& c = GetParam();
    calc::BoardInputs inputs;
    inputs.pointsHertz = {1000};
    inputs.alignments = {c.alignment};
    // 0.01 Hz stands in for DC, five decades below the crossover, where the delay is already
    // level.
    const std::vector<double> hertz{c.hertz};
    const std::vector<calc::BoardResponseRow> rows = calc::sampleBoard(boardOf(inputs), hertz);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].sumDelaySeconds * 1e6, c.microseconds, 0.05);
}

const double w0 = 2 * std::numbers::pi * 1000;
// The two stage Qs of a fourth-order Butterworth, about 0.541 and 1.307. The delays of the two
// all-pass stages add up, to 831.8 µs at DC and 1176.3 µs at 1 kHz.
const double q1 = 1 / (2 * std::cos(std::numbers::pi / 8));
const double q2 = 1 / (2 * std::cos(3 * std::numbers::pi / 8));

// At 24 dB/octave Q is 0.7071, so 2 / Q and 4Q are both 2.828 and the two rows share 450.2 µs.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardDelays,
    testing::Values(DelayCase{"TwelveAtDc", a12, 0.01, 318.3},
                    DelayCase{"TwelveAtF0", a12, 1000, 159.2},
                    DelayCase{"TwentyFourAtDc", a24, 0.01, 450.2},
                    DelayCase{"TwentyFourAtF0", a24, 1000, 450.2},
                    DelayCase{"FortyEightAtDc", a48, 0.01, (2 / q1 + 2 / q2) / w0 * 1e6},
                    DelayCase{"FortyEightAtF0", a48, 1000, (4 * q1 + 4 * q2) / w0 * 1e6}),
    [](const auto& info) { return std::string(info.param.name); });

// At the ends of the doubles every figure is a number, and the delay near DC is the DC delay.
TEST(BoardDelay, EveryFigureIsANumberAtTheEndsOfTheDoubles) {
    calc::BoardInputs inputs;
    inputs.pointsHertz = {1000};
    inputs.alignments = {a24};
    // The squares of the first three fall to 0 and those of the last two overflow. The order
    // matters: the loop at the end takes the first four as near DC.
    const std::vector<double> hertz{4.9e-324, 1e-310,  1e-290,
                                    1e-3,     1.7e308, std::numeric_limits<double>::max()};
    const auto rows = calc::sampleBoard(boardOf(inputs), hertz);
    ASSERT_EQ(rows.size(), hertz.size());
    for (const calc::BoardResponseRow& row : rows) {
        ASSERT_EQ(row.bandDb.size(), 2u);
        for (const double figure :
             {row.bandDb[0], row.bandDb[1], row.bandDegrees[0], row.bandDegrees[1], row.sumDb,
              row.sumDegrees, row.sumDelaySeconds}) {
            EXPECT_TRUE(std::isfinite(figure)) << row.hertz << " Hz";
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(rows[i].sumDelaySeconds * 1e6, 450.2, 0.05) << rows[i].hertz << " Hz";
    }
}

} // namespace
