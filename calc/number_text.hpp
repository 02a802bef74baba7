// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace calc {

// Numbers for machine-read output (CSV, JSON, netlists), whatever the C locale: the shortest
// text that reads back as the same double, and a fixed number of decimals (never "-0.00").
std::string shortestText(double value);
std::string fixedText(double value, int decimals);
// The shortest text without an exponent that reads back as the same double: "100000".
std::string exactFixedText(double value);
// At most `digits` significant digits, the exponent form where it is shorter: "1.1e-159".
std::string significantText(double value, int digits);

} // namespace calc
