// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace calc {

// Numbers for machine-read output (CSV, JSON, netlists), whatever the C locale: the shortest
// text that reads back as the same double, and a fixed number of decimals (never "-0.00").
std::string shortestText(double value);
std::string fixedText(double value, int decimals);
// The shortest text without an exponent that reads back as the same double: "100000".
std::string exactFixedText(double value);
// At most `digits` significant digits, the exponent form where it is shorter: "1.1e-159".
std::string significantText(double value, int digits);

// A frequency in plain decimals where they are short, the exponent form beyond: "100000",
// "1e-200".
std::string frequencyText(double hertz);

// For people: at most `decimals` decimals, trailing zeros dropped: "2394.46", "0.1".
std::string trimmedText(double value, int decimals);
// The same where the fixed form shows the value in a few digits; beyond, four significant
// digits in the exponent form, so that 1e300 is not 301 digits long and 1e-308 is not "0".
std::string readableText(double value, int decimals);
// A value with an SI prefix and its unit: "10 kOhms", "11.25 nF".
std::string withPrefix(double value, std::string_view unit);

} // namespace calc
