// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/eseries.hpp"
#include "calc/section_build.hpp"

#include <vector>

namespace calc {

// The standard pairs a 48 dB/octave section of shared part `base` (C of a low pass, R of a high
// pass) may be built with. For each quality, of the series values just below and just above each
// exact part, the two nearest on a log scale, and the two whose ratio, which sets the stage's Q,
// is nearest to the exact one (of equal ratios the nearer product, which sets its f0); every
// combination of the two qualities' choices, each once, the nearest first.
std::vector<StagePairs> standardPairs(double base, Section section, Series series);

} // namespace calc
