// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace calc {

inline constexpr std::string_view frequencyPattern = "####.##";
inline constexpr std::string_view componentPattern = "###.##";

// Writes `value` after a digit-placeholder pattern such as "###.##": rounded to as many decimal
// places as the pattern has placeholders after its point, the integer part in full without
// leading zeros (none at all below 1: ".16"), the point always written, trailing zeros of the
// fraction dropped, a minus sign for a negative value. Rounding is judged on the value's
// 15-significant-digit decimal form, ties away from zero. A value that rounds to 0 is written
// "0.", without a sign. `value` must be finite.
std::string formatWithPattern(double value, std::string_view pattern);

// The same, appended to `out`.
void appendWithPattern(std::string& out, double value, std::string_view pattern);

} // namespace calc
