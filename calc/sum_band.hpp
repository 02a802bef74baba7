// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"

#include <span>
#include <vector>

namespace calc {

// The level of the sum at one frequency, in dB, as the 5th and 95th percentiles over crossovers
// drawn within the part tolerances.
struct LevelBand {
    double hertz;
    double p5Db;
    double p95Db;
};

// `draws` crossovers of the build, every part (each half of a pair too) drawn independently and
// uniformly within ± its tolerance from a fixed seed, so the band is the same on every run. At
// 12 dB/octave the high pass enters the sum inverted.
std::vector<LevelBand> sumLevelBand(const CrossoverBuild& build, Alignment alignment,
                                    const Tolerances& tolerances, std::span<const double> hertz,
                                    int draws);

} // namespace calc
