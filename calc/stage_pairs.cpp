// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/stage_pairs.hpp"

#include "calc/candidates.hpp"

#include <algorithm>
#include <cmath>

namespace calc {

namespace {

// The series values just below and just above `value`; one where it is a series value. Every
// series has a value within a factor 1.6 either side.
std::vector<double> neighbours(double value, Series series) {
    if (!usable(value / 1.6) || !usable(value * 1.6)) {
        return {};
    }
    const std::vector<double> near = seriesBetween(value / 1.6, value * 1.6, series);
    std::vector<double> found;
    const auto below = std::find_if(near.rbegin(), near.rend(),
                                    [value](double v) { return v < value || same(v, value); });
    const auto above = std::find_if(near.begin(), near.end(),
                                    [value](double v) { return v > value || same(v, value); });
    if (below != near.rend()) {
        found.push_back(*below);
    }
    if (above != near.end() && (found.empty() || found.back() != *above)) {
        found.push_back(*above);
    }
    return found;
}

// How far a pair is from the exact one in log: its ratio's and its product's distance.
struct PairDistance {
    double ratio;
    double product;
    double parts; // each part's distance, squared and summed
};

PairDistance distanceOf(const UnequalPair& pair, const UnequalPair& exact) {
    const double f = std::log(pair.feedback / exact.feedback);
    const double g = std::log(pair.ground / exact.ground);
    return {std::fabs(f - g), std::fabs(f + g), f * f + g * g};
}

// The nearest pair, then the pair of the nearest ratio where it is another one.
std::vector<UnequalPair> choicesOf(const UnequalPair& exact, Series series) {
    std::vector<UnequalPair> pairs;
    for (const double feedback : neighbours(exact.feedback, series)) {
        for (const double ground : neighbours(exact.ground, series)) {
            pairs.push_back({feedback, ground});
        }
    }
    if (pairs.empty()) {
        return {};
    }
    // Ties go to the smaller parts, which come first.
    const auto nearest = std::min_element(
        pairs.begin(), pairs.end(), [&exact](const UnequalPair& a, const UnequalPair& b) {
            return distanceOf(a, exact).parts < distanceOf(b, exact).parts;
        });
    const auto ratio = std::min_element(
        pairs.begin(), pairs.end(), [&exact](const UnequalPair& a, const UnequalPair& b) {
            const PairDistance x = distanceOf(a, exact);
            const PairDistance y = distanceOf(b, exact);
            return x.ratio != y.ratio ? x.ratio < y.ratio : x.product < y.product;
        });
    std::vector<UnequalPair> choices{*nearest};
    if (!(*ratio == *nearest)) {
        choices.push_back(*ratio);
    }
    return choices;
}

} // namespace

std::vector<StagePairs> standardPairs(double base, Section section, Series series) {
    const StagePairs exact = exactPairs(base, section);
    const std::vector<UnequalPair> first = choicesOf(exact[0], series);
    const std::vector<UnequalPair> second = choicesOf(exact[1], series);
    std::vector<StagePairs> pairs;
    for (const UnequalPair& a : first) {
        for (const UnequalPair& b : second) {
            pairs.push_back({a, b});
        }
    }
    return pairs;
}

} // namespace calc
