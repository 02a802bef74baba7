// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <string>
#include <vector>

namespace calc {

// The board as people read it: the points with their chosen build and the next best ones, every
// filter with its stages and parts, the bands with their levels, the sum's ripple and the spread.
std::string boardTable(const Board& board);

// Every filter from the input, then a line for each of its stages with their parts, as
// boardTable lists them.
std::vector<std::string> boardFilterLines(const Board& board);

// A point with its chosen build's R and C, or its exact values.
std::string boardPointText(const Board& board, std::size_t point);

// The board as one JSON object, SI units, null where a figure does not exist; see
// tarnwick-calc(1) for the keys.
std::string boardJson(const Board& board);

// A CSV row per stage: the filter, its kind, its point, the bands it serves, the stage's
// circuit, f0, Q and parts.
std::string boardCsv(const Board& board);

// A board's spread as people read it: a heading of the draws and tolerances, and a line for
// the sum's ripple and for each point's gap, or one saying that every draw was left out.
struct BoardSpreadLines {
    std::string heading;
    std::vector<std::string> figures;
};
BoardSpreadLines boardSpreadLines(const BoardSpread& spread, const Tolerances& tolerances);

// max − min of the nominal board's sum from the lowest point / 10 to the highest × 10.
double nominalRippleDb(const Board& board);

} // namespace calc
