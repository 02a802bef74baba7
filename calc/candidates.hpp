// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"

#include <functional>
#include <vector>

namespace calc {

// A part that a build can use: above 0 and finite.
bool usable(double part);

// Equal within rounding: a billionth of `b`.
bool same(double a, double b);

// Every value of the series from `lowest` to `highest`, rising.
std::vector<double> seriesBetween(double lowest, double highest, Series series);

// How far either side of the typed part its series values are tried, as a factor.
inline const double typedWindow = 3.1622776601683795; // √10

// Every candidate build, unranked, each once. One typed part: the typed value and every value of
// its series from typed / `window` to typed × `window`; for each, every value of the other
// part's series within a factor 10 of its exact value; at 24 dB/octave with each choice of 2C
// and 2R (the nearest value of the series, or a pair), at 48 with each choice of the low pass's
// and the high pass's standard pairs (stage_pairs.hpp) that set their stages at the target with
// R (the low pass's) and C (the high pass's). Both typed: R and C as typed with each
// choice of 2C and 2R, or of the pairs. Empty where a part is not above 0.
std::vector<BuildParts> candidateBuilds(const DesignRequest& request, double window = typedWindow);

// The same candidates one at a time, as they are made: none is reached twice, so nothing is
// kept to weed out repeats.
void forEachCandidate(const DesignRequest& request, double window,
                      const std::function<void(const BuildParts&)>& take);

} // namespace calc
