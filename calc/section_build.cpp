// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/section_build.hpp"

#include <cmath>
#include <numbers>

namespace calc {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// sqrt(a) / (1 + a): the share of a sum of two parts in the ratio a, free of overflow.
double balance(double ratio) {
    return std::sqrt(ratio) / (1 + ratio);
}

} // namespace

double naturalFrequency(const Stage& s) {
    return naturalFrequencyOfRoots(std::sqrt(s.r1), std::sqrt(s.c1), std::sqrt(s.r2),
                                   std::sqrt(s.c2));
}

double naturalFrequencyOfRoots(double rootR1, double rootC1, double rootR2, double rootC2) {
    // Each time constant's square root pairs a large part with a small one before multiplying.
    return 1 / (twoPi * (rootR1 * rootC1) * (rootR2 * rootC2));
}

double quality(const Stage& s, Section section) {
    // sqrt(r1 r2 c1 c2) / (c2 (r1 + r2)) for the low pass and sqrt(…) / (r1 (c1 + c2)) for
    // the high pass, written as ratios.
    return section == Section::LowPass ? std::sqrt(s.c1 / s.c2) * balance(s.r1 / s.r2)
                                       : std::sqrt(s.r2 / s.r1) * balance(s.c1 / s.c2);
}

std::array<double, 2> butterworthFourQualities() {
    return {1 / (2 * std::cos(std::numbers::pi / 8)), 1 / (2 * std::cos(3 * std::numbers::pi / 8))};
}

std::vector<Stage> stages(double ohms, double farads, double doubled, Alignment alignment,
                          Section section) {
    if (alignment == Alignment::TwelveDb) {
        return {Stage{ohms, ohms, farads, farads}};
    }
    if (alignment == Alignment::FortyEightDb) {
        const bool low = section == Section::LowPass;
        return fortyEightStages(low ? ohms : farads, exactPairs(low ? farads : ohms, section),
                                section);
    }
    const Stage stage = section == Section::LowPass ? Stage{ohms, ohms, doubled, farads}
                                                    : Stage{ohms, doubled, farads, farads};
    return {stage, stage};
}

StagePairs exactPairs(double base, Section section) {
    const std::array<double, 2> qualities = butterworthFourQualities();
    StagePairs pairs{};
    for (std::size_t i = 0; i < qualities.size(); ++i) {
        const double twoQ = 2 * qualities[i];
        pairs[i] = section == Section::LowPass ? UnequalPair{base * twoQ, base / twoQ}
                                               : UnequalPair{base / twoQ, base * twoQ};
    }
    return pairs;
}

std::vector<Stage> fortyEightStages(double shared, const StagePairs& pairs, Section section) {
    std::vector<Stage> four;
    for (const UnequalPair& pair : pairs) {
        const Stage stage = section == Section::LowPass
                                ? Stage{shared, shared, pair.feedback, pair.ground}
                                : Stage{pair.feedback, pair.ground, shared, shared};
        four.insert(four.end(), {stage, stage});
    }
    return four;
}

std::optional<Box> snappedPart(const Entries& entries) {
    if (entries.frequency.empty()) {
        return std::nullopt;
    }
    return entries.resistance.empty() ? Box::Resistance : Box::Capacitance;
}

} // namespace calc
