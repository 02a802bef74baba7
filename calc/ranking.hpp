// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/build_metrics.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace calc {

// A candidate with the figures that rank it; the ripple, the costliest, only once it is needed.
struct Candidate {
    BuildParts parts;
    double lowMinus6Hz;
    double highMinus6Hz;
    double errorPercent;
    RangeFit fit;
    bool keptTyped;
    double typedDecades; // how far the typed box's part is from the typed value; 0 if both typed
    std::optional<double> ripple;
};

// A listed build: the best candidate of its transfer function, and the others that share it.
struct RankedCandidate {
    const Candidate* best;
    std::vector<const Candidate*> alternatives;
};

// The candidates with finite -6 dB points, in the order the ranking walks them: fewer parts
// outside the practical ranges first, then the smaller crossing error.
std::vector<Candidate> measuredCandidates(const DesignRequest& request,
                                          const std::vector<BuildParts>& builds);

// The best `count` transfer functions among the candidates that `wanted` accepts, walked in the
// order measuredCandidates leaves them. Within each count of parts outside the ranges: flat sums
// first, then the smaller crossing error, errors within a billionth of each other being a tie;
// a tie goes to the build nearer the ranges, then the one keeping the typed part, then nearer
// the typed value, then the smaller ripple, then fewer parts, then R nearer the middle of its
// range. Builds of one transfer function are listed once, as the best of them.
std::vector<RankedCandidate> ranked(std::vector<Candidate>& candidates, std::size_t count,
                                    const std::function<bool(const Candidate&)>& wanted,
                                    const DesignRequest& request);

} // namespace calc
