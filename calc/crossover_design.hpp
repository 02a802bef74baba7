// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_response.hpp"

#include <cstddef>
#include <optional>
#include <random>
#include <span>
#include <vector>

namespace calc {

// The series standard parts are taken from: resistors (R and 2R) and capacitors (C and 2C).
struct PartSeries {
    Series resistors;
    Series capacitors;

    bool operator==(const PartSeries&) const = default;
};

// Part tolerances, plus or minus, in percent of the nominal value: 1 for 1 % resistors.
// Each must lie within 0 … maxTolerancePercent.
struct Tolerances {
    double resistorPercent;
    double capacitorPercent;
};
inline constexpr double maxTolerancePercent = 50;

// A 24 dB/octave doubled part as built: the low pass's 2C (farads) or the high pass's 2R (ohms).
// Nearest is one standard part of `value`; Pair is two parts of value / 2 (C ∥ C, R + R).
struct DoubledPart {
    double value;
    DoublePart madeAs;

    bool operator==(const DoubledPart&) const = default;
};

struct Percentiles {
    double p5;
    double p50;
    double p95;
};

// What real parts do to a build: percentiles over toleranceDraws crossovers drawn within the
// tolerances.
struct Spread {
    Percentiles lowMinus6Hz;
    Percentiles highMinus6Hz;
    Percentiles sumRippleDb;
};

// One crossover from standard parts: a low and a high pass of the same alignment sharing R and
// C, with what it does.
struct CrossoverBuild {
    double ohms;                        // R
    double farads;                      // C
    std::optional<DoubledPart> doubleC; // the low pass's 2C; absent at 12 dB/octave
    std::optional<DoubledPart> doubleR; // the high pass's 2R; absent at 12 dB/octave
    std::vector<double> qLow;           // Q of each low-pass stage
    std::vector<double> qHigh;          // Q of each high-pass stage
    double lowMinus6Hz;                 // where the low pass is down 6.0206 dB
    double highMinus6Hz;                // where the high pass is down 6.0206 dB
    double crossingErrorPercent;        // the larger in magnitude of the two against the target
    double sumRippleDb;                 // max − min of |LP + HP| over target/10 … 10 × target
    std::optional<Spread> spread;       // with tolerances only
};

inline constexpr int toleranceDraws = 10000;

// What to build.
struct DesignRequest {
    Quantities target; // the exact values: frequency, R and C
    // The part taken from its series, Resistance or Capacitance; the other one stays as typed.
    // Empty when the frequency was computed: both parts were typed and nothing is built.
    std::optional<Box> computed;
    PartSeries series;
    Alignment alignment;
    std::optional<Tolerances> tolerances;
    std::size_t count = 5; // how many builds to list
    // Crossovers drawn for each build's spread; fewer only where speed matters more than the
    // percentiles, as in fuzzing.
    int draws = toleranceDraws;
};

// Crossovers of a build made of real parts: every part, each half of a pair too, drawn
// independently and uniformly within ± its tolerance. The seed is fixed, so every run, and
// every user of the draws (the spread, the window's band of the sum), sees the same crossovers.
class DrawnCrossovers {
public:
    DrawnCrossovers(const CrossoverBuild& build, Alignment alignment, const Tolerances& tolerances);

    // The next drawn crossover; valid until the next call.
    const Crossover& next();

private:
    double drawn(double value, double percent);
    double drawnDouble(const DoubledPart& part, double percent);

    const CrossoverBuild& build_;
    Tolerances tolerances_;
    std::mt19937_64 random_{0x7a3c5e1d2b4f6a89};
    Crossover crossover_;
};
inline constexpr double flatSumDb = 0.1; // a sum ripple at most this counts as flat

// The best crossovers from standard parts, best first: flat sums (ripple at most flatSumDb)
// before the others, then by the magnitude of the crossing error, then by the ripple. Every series
// value within a factor 10 of the computed part is a candidate, whatever decade it is in; the 2C
// and 2R parts are the nearest value of C's and R's series, or a pair. With tolerances each listed
// build gets its spread, from a fixed seed, so the result is the same on every run. Fails with
// NotBuildable when a part is not above 0, the typed one named first, and ResultOutOfRange when
// no candidate gives finite figures.
Result<std::vector<CrossoverBuild>> designCrossovers(const DesignRequest& request);

// The exact crossover of the computed values, 2C and 2R made as pairs, measured as a build.
// Fails with NotBuildable for a part not above 0 and ResultOutOfRange for figures that are not
// finite.
Result<CrossoverBuild> exactCrossover(const Quantities& target, Alignment alignment);

// The stages of both sections of a build, for the response and the netlist.
Crossover crossoverOf(const CrossoverBuild& build, Alignment alignment);

// The frequency where a section is down 6.0206 dB (half the input voltage).
double minus6Hertz(const std::vector<Stage>& stages, Section section);

// max − min of |LP + HP| in dB over target/10 … 10 × target; at 12 dB/octave the high pass
// enters the sum inverted.
double sumRippleDb(const Crossover& crossover, Alignment alignment, double targetHertz);

// The level of the sum at one frequency, in dB, as the 5th and 95th percentiles over crossovers
// drawn within the part tolerances.
struct LevelBand {
    double hertz;
    double p5Db;
    double p95Db;
};

// Over the first `draws` of the build's drawn crossovers, the same ones its spread is taken
// from. At 12 dB/octave the high pass enters the sum inverted.
std::vector<LevelBand> sumLevelBand(const CrossoverBuild& build, Alignment alignment,
                                    const Tolerances& tolerances, std::span<const double> hertz,
                                    int draws);

} // namespace calc
