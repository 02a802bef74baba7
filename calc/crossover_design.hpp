// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_response.hpp"
#include "calc/design_notes.hpp"

#include <cstddef>
#include <optional>
#include <string>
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

    bool operator==(const Tolerances&) const = default;
};
inline constexpr double maxTolerancePercent = 50;

// The values builders find easy to buy and that keep an op-amp stage well behaved; a build with
// a part outside is still listed, after those inside, with a note.
struct PracticalRange {
    double lowest;
    double highest;
};
inline constexpr PracticalRange practicalOhms{1e3, 200e3};
inline constexpr PracticalRange practicalFarads{100e-12, 10e-6};

// A 24 dB/octave doubled part as built: the low pass's 2C (farads) or the high pass's 2R (ohms).
// Nearest is one standard part of `value`; Pair is two parts of value / 2 (C ∥ C, R + R).
struct DoubledPart {
    double value;
    DoublePart madeAs;

    bool operator==(const DoubledPart&) const = default;
};

// The nominal parts of one crossover: a low and a high pass of the same alignment sharing R and
// C, each with its own doubled part at 24 dB/octave and its own unequal pairs at 48.
struct BuildParts {
    double ohms;                        // R
    double farads;                      // C
    std::optional<DoubledPart> doubleC; // the low pass's 2C; absent at 12 dB/octave
    std::optional<DoubledPart> doubleR; // the high pass's 2R; absent at 12 dB/octave
    // At 48 dB/octave with standard parts, the low pass's feedback and ground C and the high
    // pass's feedback and ground R; absent elsewhere, and for the exact pairs of R and C.
    std::optional<StagePairs> lowPairs = std::nullopt;
    std::optional<StagePairs> highPairs = std::nullopt;

    bool operator==(const BuildParts&) const = default;
};

struct Percentiles {
    double p5;
    double p50;
    double p95;
};

// The level of the sum at one frequency, in dB, as the 5th and 95th percentiles of the drawn
// crossovers.
struct LevelBand {
    double hertz;
    double p5Db;
    double p95Db;
};

struct SpreadFigures {
    Percentiles lowMinus6Hz;
    Percentiles highMinus6Hz;
    // The high pass's -6 dB point minus the low pass's, in % of the target: above 0 the sum
    // dips at the crossover, below 0 it peaks.
    Percentiles crossingGapPercent;
    Percentiles sumRippleDb;
};

// What real parts do to a build: percentiles over crossovers drawn within the tolerances. One
// pass over the draws gives the figures and, where frequencies were asked for, the band.
struct Spread {
    int draws;   // crossovers drawn
    int leftOut; // of them, those with a figure that is not finite: left out of the percentiles
    std::optional<SpreadFigures> figures; // absent when every draw was left out
    std::vector<LevelBand> sumBand;       // at the asked frequencies where any draw is finite
};

// One crossover from standard parts with what it does.
struct CrossoverBuild : BuildParts {
    std::vector<double> qLow;     // Q of each low-pass stage
    std::vector<double> qHigh;    // Q of each high-pass stage
    double lowMinus6Hz;           // where the low pass is down 6.0206 dB
    double highMinus6Hz;          // where the high pass is down 6.0206 dB
    double crossingErrorPercent;  // the larger in magnitude of the two against the target
    double sumRippleDb;           // max − min of |LP + HP| over target/10 … 10 × target
    bool practical;               // every part within the practical ranges
    bool keptTyped;               // the typed part exactly as typed
    std::vector<Note> notes;      // which part is outside a range and why; keeping the typed part
    std::optional<Spread> spread; // with tolerances only
    std::vector<BuildParts> alternatives; // other parts with the same transfer function
};

inline constexpr int toleranceDraws = 10000;
inline constexpr double flatSumDb = 0.1; // a sum ripple at most this counts as flat

// What to build.
struct DesignRequest {
    Quantities target; // the exact values: frequency, R and C
    // The part taken from its series, Resistance or Capacitance; the other one is the typed
    // preference. Empty when both R and C were typed (the frequency was computed): they are
    // kept, and only 2C and 2R are chosen.
    std::optional<Box> computed;
    PartSeries series;
    Alignment alignment;
    std::optional<Tolerances> tolerances; // the spread is worked out for each listed build
    std::size_t count = 5;                // how many builds to list, besides the kept-typed one
    // Crossovers drawn for each build's spread; fewer only where speed matters more than the
    // percentiles, as in fuzzing.
    int draws = toleranceDraws;
};

// The ranked design: the model that the table, the JSON, the CSV and the Design window render.
struct Design {
    DesignRequest request;
    // Best first, in the order of `ranked` (calc/ranking.hpp). When none of the first `count`
    // keeps the typed part, the best build that does follows them.
    std::vector<CrossoverBuild> builds;
    std::vector<Note> notes; // about the whole design: a typed part in no series, the inverted
                             // high pass, a widened search
    bool typedStandard;      // every typed part is a value of its series
};

// The ranked design; with tolerances each listed build gets its spread. When no practical build
// lies near the typed part, its window is widened to reach one, and a note says so. Fails with
// NotBuildable when a part is not above 0, the typed one named first, and ResultOutOfRange when no
// candidate gives finite figures.
Result<Design> designCrossovers(const DesignRequest& request);

// The exact crossover of the computed values, 2C and 2R made as pairs, measured as a build.
// Fails with NotBuildable for a part not above 0 and ResultOutOfRange for figures that are not
// finite.
Result<CrossoverBuild> exactCrossover(const Quantities& target, Alignment alignment);

} // namespace calc
