// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace calc {

// The preferred-number series of IEC 60063.
enum class Series { E6, E12, E24, E48, E96, E192 };

// One decade of a series as three significant digits, 100 to 988: E24's 4.7 is 470. The E48 to
// E192 values are the standard's list, which differs from the rounded formula in places.
std::span<const int> seriesValues(Series series);

std::optional<Series> seriesNamed(std::string_view name);
std::string_view seriesName(Series series);

// `digits` (three significant digits, as in the tables) times ten to `exponent`.
double scaledValue(int digits, int exponent);

// The series value nearest to `value` (any positive magnitude) on a logarithmic scale; NaN for
// a value that is not above 0 or not finite.
double nearestInSeries(double value, Series series);

} // namespace calc
