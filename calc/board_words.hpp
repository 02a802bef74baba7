// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <string>

namespace calc {

// The words for the board's parts that its texts share: "low pass of point 1
// (300 Hz, 24 dB/octave)", "bands 2, 3".
std::string filterWords(const Board& board, const Filter& filter);
std::string bandsWords(const std::vector<int>& bands);
std::string noteWords(const BoardNote& note, const Board& board);

} // namespace calc
