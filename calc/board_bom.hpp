// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <string>

namespace calc {

// The bill of materials as CSV: a header row, then a row for each value of each kind within
// the bands it serves, named as in the netlist (op-amps U1 … are its sources EU1 …), and last
// the op-amps counted as dual packages. Columns: reference (the names, space-separated), kind
// (R, C, op-amp), value (ohms or farads; "dual" for the packages), series (of a value of the
// chosen series, else empty), tolerance (percent, where one was given), quantity, band (the
// bands served, space-separated).
std::string boardBom(const Board& board);

} // namespace calc
