// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/section_response.hpp"

#include <array>
#include <vector>

namespace calc {

// The grid the sum ripple is sampled on: rippleStepsPerDecade points a decade from target/10
// to 10 × target, both ends included.
inline constexpr int rippleStepsPerDecade = 48;
inline constexpr int rippleGridPoints = 2 * rippleStepsPerDecade + 1;
using RipplePowers = std::array<double, rippleGridPoints>;

// The grid's frequencies, as the powers below are taken at them.
std::vector<double> rippleGridHertz(double targetHertz);

// |LP + HP|² at each point of the grid.
void sumPowersOnGrid(const std::vector<Pole>& low, const std::vector<Pole>& high,
                     Alignment alignment, double targetHertz, RipplePowers& powers);

// max − min in dB of the sum whose powers are given, the extremes refined by a parabola.
double rippleDbOf(const RipplePowers& powers);

} // namespace calc
