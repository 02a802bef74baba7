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
    double typedBoxPart; // the part in the typed box; 0 if both are typed
    std::optional<double> ripple;
};

// A listed build: the best candidate of its transfer function, and the others that share it.
struct RankedCandidate {
    const Candidate* best;
    std::vector<const Candidate*> alternatives;
};

// The best of the candidates with finite -6 dB points, in the order the ranking walks them:
// fewer parts outside the practical ranges first, then the smaller crossing error. Streamed
// from the candidates of `window` (candidates.hpp): at most `capacity` are kept of all, and as
// many of those keeping the typed part; `truncated` says that some were let go.
struct CandidateSet {
    std::vector<Candidate> all;
    std::vector<Candidate> kept;
    bool truncated = false;
};
CandidateSet bestCandidates(const DesignRequest& request, double window, std::size_t capacity);

// The best `count` transfer functions among the candidates that `wanted` accepts, walked in the
// order measuredCandidates leaves them. Within each count of parts outside the ranges: flat sums
// first, then the smaller crossing error, errors within a billionth of each other being a tie;
// a tie goes to the build nearer the ranges, then the one keeping the typed part, then nearer
// the typed value, then the smaller ripple, then fewer parts, then R nearer the middle of its
// range. Builds of one transfer function are listed once, as the best of them.
// `exhausted` is set when the walk reached the last candidate without finding that the next
// ones could not rank: with a truncated set, the ranking must then be made over all of them.
std::vector<RankedCandidate> ranked(std::vector<Candidate>& candidates, std::size_t count,
                                    const std::function<bool(const Candidate&)>& wanted,
                                    const DesignRequest& request, bool& exhausted);

} // namespace calc
