// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <functional>
#include <random>
#include <vector>

namespace calc {

// Every part of a filter's stages in a fixed order, with its kind.
void visitParts(Filter& filter, const std::function<void(PartKind, PartValue&)>& visit);

// Boards of real parts: every physical part, each half of a pair too, drawn independently and
// uniformly within ± its own tolerance. The seed is fixed, so every run sees the same boards.
class DrawnBoards {
public:
    DrawnBoards(const Board& board, const Tolerances& tolerances);
    // Its parts point into its own board.
    DrawnBoards(const DrawnBoards&) = delete;
    DrawnBoards& operator=(const DrawnBoards&) = delete;

    // The next drawn board; valid until the next call.
    const Board& next();

private:
    double drawn(PartKind kind, const PartValue& nominal);

    Tolerances tolerances_;
    Board board_;
    std::vector<std::pair<PartKind, PartValue>> nominal_;
    std::vector<PartValue*> parts_; // in board_, in the order of nominal_
    std::mt19937_64 random_{0x7a3c5e1d2b4f6a89};
};

// The −6.0206 dB points of a crossover point's own low and high pass on the board.
struct PointCrossing {
    double lowHertz;
    double highHertz;
};
PointCrossing crossingOf(const Board& board, int point);

// How often a run of a board's draws asks whether it is still wanted: a few milliseconds of a
// four-way board's work in a debug build, so that a stopped run ends soon.
inline constexpr int boardDrawsBetweenChecks = 20;

// The band of the sum lies on points of the ripple's grid, evenly thinned out to at most these,
// so that the powers kept for it stay at most boardBandPoints doubles a draw: under 8 MB for
// 10000 draws, however far apart the points lie.
inline constexpr std::size_t boardBandPoints = 97;

// The spread of a board, drawn a run at a time as SpreadDraws draws a build's: the nth draw is
// the same whatever the runs, so the figures of stretches of draws put together in order, the
// band of the sum too, are those of one pass.
class BoardSpreadDraws {
public:
    // The draws start at draw number `firstDraw` (0 for the first), the ones before passed over.
    BoardSpreadDraws(const Board& board, const Tolerances& tolerances, int firstDraw = 0);

    // Draws until the draw numbered `end` (not itself), asking `wanted` every
    // boardDrawsBetweenChecks draws; false when it said no first.
    bool drawUpTo(int end, const std::function<bool()>& wanted = {});

    // Takes in the figures of the stretch of draws that follows this one's.
    void append(const BoardSpreadDraws& next);

    // The percentiles of the draws so far, and per band point the 5th and 95th of the sum's
    // level; reorders the figures kept, which changes nothing.
    BoardSpread spread();

private:
    void drawOne();

    DrawnBoards drawn_;
    int next_;      // the number of the next draw
    int draws_ = 0; // drawn here or taken in
    int leftOut_ = 0;
    std::vector<double> ripples_;
    std::vector<std::vector<double>> gaps_; // per point
    std::vector<double> drawGaps_;          // of the draw at hand, per point
    std::vector<double> powers_;            // of the draw at hand, on the ripple's grid
    std::size_t bandStride_;                // grid points from one band point to the next
    std::vector<double> bandHertz_;
    std::vector<std::vector<double>> bandPowers_; // per band point, the finite powers
};

// The 5/50/95 % of the summed ripple and of each point's HP − LP gap over `draws` drawn boards,
// with the band of the sum.
BoardSpread boardSpread(const Board& board, const Tolerances& tolerances,
                        int draws = toleranceDraws);

} // namespace calc
