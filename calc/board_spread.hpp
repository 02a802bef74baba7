// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <functional>
#include <random>

namespace calc {

// Every part of a filter's stages in a fixed order, with its kind.
void visitParts(Filter& filter, const std::function<void(PartKind, PartValue&)>& visit);

// Boards of real parts: every physical part, each half of a pair too, drawn independently and
// uniformly within ± its own tolerance. The seed is fixed, so every run sees the same boards.
class DrawnBoards {
public:
    DrawnBoards(const Board& board, const Tolerances& tolerances);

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

// The 5/50/95 % of the summed ripple and of each point's HP − LP gap over `draws` drawn boards.
BoardSpread boardSpread(const Board& board, const Tolerances& tolerances,
                        int draws = toleranceDraws);

} // namespace calc
