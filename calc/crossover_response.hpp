// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/section_build.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace calc {

// Both sections of a crossover built with the same R and C, each with its own doubled part.
struct Crossover {
    std::vector<Stage> lowPass;
    std::vector<Stage> highPass;
};

// A logarithmic sweep: from `fromHertz` in steps of 1/pointsPerOctave octave, ending exactly on
// `toHertz`.
struct Sweep {
    double fromHertz = 10;
    double toHertz = 100000;
    int pointsPerOctave = 20;
};
inline constexpr std::size_t maxSweepRows = 100000;

// How many frequencies sweepFrequencies gives, worked out in logarithms without making them,
// so that a sweep too long to print can be refused first. Needs 0 < from < to, both finite.
std::size_t sweepRowCount(const Sweep& sweep, double targetHertz);

// The sweep's frequencies, rising: `fromHertz` itself, the steps, `toHertz` itself, and the
// target where it lies within the sweep and is not already a step.
std::vector<double> sweepFrequencies(const Sweep& sweep, double targetHertz);

// The low pass, the high pass and their sum at one frequency: magnitudes in dB, phases in
// degrees, unwrapped. The low pass starts at 0 degrees and falls, the high pass starts at 180
// (12 dB/octave) or 360 (24) and falls to 0, and the sum's phase follows the low pass's branch.
struct ResponsePoint {
    double hertz;
    double lowDb;
    double lowDegrees;
    double highDb;
    double highDegrees;
    double sumDb;
    double sumDegrees;
};

// The response at each frequency, the high pass entering the sum as highPassInverted says. Finite
// for every frequency above 0, however far from the crossover.
std::vector<ResponsePoint> sampleResponse(const Crossover& crossover, Alignment alignment,
                                          std::span<const double> hertz);

// CSV: frequency (shortest exact text), then magnitude (dB, 4 decimals) and phase (degrees, 3
// decimals) of the low pass, the high pass and their sum. At 12 dB/octave the sum's columns are
// named for the inverted high pass they hold.
std::string responseCsv(std::span<const ResponsePoint> points, Alignment alignment);

// A SPICE netlist of one section as the schematic draws it, with an ideal op-amp as a
// voltage-controlled source, an AC analysis from hertz/100 to 100 × hertz with `hertz` on the
// grid, and the gain (dB) and unwrapped phase (radians) measured at `hertz`.
std::string spiceNetlist(const std::vector<Stage>& stages, Alignment alignment, Section section,
                         double hertz);

} // namespace calc
