// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"
#include "calc/ripple_grid.hpp"

#include <functional>
#include <random>
#include <vector>

namespace calc {

// Crossovers of a build made of real parts: every part, each half of a pair too, drawn
// independently and uniformly within ± its own tolerance. The seed is fixed, so every run sees
// the same crossovers.
class DrawnCrossovers {
public:
    DrawnCrossovers(const BuildParts& build, Alignment alignment, const Tolerances& tolerances);

    // The next drawn crossover; valid until the next call.
    const Crossover& next();

private:
    double drawn(double value, double percent);
    double drawnDouble(const DoubledPart& part, double percent);

    BuildParts build_;
    Tolerances tolerances_;
    std::mt19937_64 random_{0x7a3c5e1d2b4f6a89};
    Crossover nominal_;
    Crossover crossover_;
};

// How often a long run of draws asks whether it is still wanted: about a millisecond of work,
// so that even a thread that a busy machine gives little time stops soon.
inline constexpr int drawsBetweenChecks = 100;

// The spread of one build, drawn a run at a time: the figures of the draws so far can be read
// between runs, and a run can be stopped. The nth draw is the same whatever the runs, so the
// figures of 10000 draws are the same however they were taken, also when stretches of them were
// drawn apart (on several threads) and put together.
class SpreadDraws {
public:
    // With `withBand`, the band of the sum at every other point of the ripple's grid. The draws
    // start at draw number `firstDraw` (0 for the first), the ones before passed over.
    SpreadDraws(const BuildParts& build, const DesignRequest& request, const Tolerances& tolerances,
                bool withBand, int firstDraw = 0);

    // Draws until the draw numbered `end` (not itself), asking `wanted` every
    // drawsBetweenChecks draws; false when it said no first.
    bool drawUpTo(int end, const std::function<bool()>& wanted = {});

    // Takes in the figures of the stretch of draws that follows this one's.
    void append(const SpreadDraws& next);

    // The percentiles of the draws so far; reorders the figures kept, which changes nothing.
    Spread spread();

private:
    void drawOne();

    DrawnCrossovers drawn_;
    Alignment alignment_;
    double targetHertz_;
    bool withBand_;
    int next_;      // the number of the next draw
    int draws_ = 0; // drawn here or taken in
    int leftOut_ = 0;
    std::vector<Pole> lowPoles_;
    std::vector<Pole> highPoles_;
    RipplePowers powers_{};
    std::vector<double> lows_, highs_, gaps_, ripples_;
    std::vector<std::vector<double>> bandPowers_; // per band point, the finite powers
};

// The 5th and 95th percentiles in dB at `hertz` of the sum's powers given, all finite and
// above 0; reorders them.
LevelBand levelBandOf(double hertz, std::vector<double>& powers);

// The frequencies of the band: every other point of the ripple's grid.
std::vector<double> bandGridHertz(double targetHertz);

// Works out the spread of every listed build from request.draws crossovers each, with the band
// of the sum where asked; sets the request's tolerances.
void addSpread(Design& design, const Tolerances& tolerances, bool withBand = false);

} // namespace calc
