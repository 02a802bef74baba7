// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace calc {

// Numbers for machine-read output (CSV, JSON, netlists), whatever the C locale: the shortest
// text that reads back as the same double, and a fixed number of decimals.
std::string shortestText(double value);
std::string fixedText(double value, int decimals);

} // namespace calc
