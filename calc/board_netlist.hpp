// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <string>

namespace calc {

// A SPICE netlist of the whole board for ngspice: every physical part on its own line, ideal
// op-amps as voltage-controlled sources, the input on node "in" and the bands on "band1" …
// "bandN". Under comments that say so, what serves only the measurements: a sum node "sum",
// an AC analysis from the lowest point / 100 to the highest × 100, each point's low and high
// pass −6.0206 dB frequency (measured across the filter itself) and the sum's highest and
// lowest level over that range, in a .control block.
std::string boardNetlist(const Board& board);

} // namespace calc
