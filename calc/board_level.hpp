// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

namespace calc {

// The divider for a band's level of `db` (below 0): without standard parts, `ohms` on top and
// the exact bottom resistor; with them, the pair of values of the resistor series within the
// practical range whose level is nearest, the top nearest to `ohms` among equals.
LevelStage levelStage(double db, double ohms, const BoardRequest& request);

} // namespace calc
