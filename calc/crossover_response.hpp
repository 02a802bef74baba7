// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/section_build.hpp"

#include <string>

namespace calc {

// Both sections of a crossover built with the same R and C, each with its own doubled part.
struct Crossover {
    std::vector<Stage> lowPass;
    std::vector<Stage> highPass;
};

// `doublePart` says how the 2C and 2R parts are built: the nearest value of the part's series,
// or exactly doubled (a pair, or the exact computed values).
Crossover crossoverOf(double ohms, double farads, Alignment alignment, DoublePart doublePart,
                      Series resistors, Series capacitors);

struct Sweep {
    double fromHertz = 10;
    double toHertz = 100000;
    int pointsPerOctave = 20;
};

// CSV: frequency, then magnitude (dB) and phase (degrees) of the low pass, the high pass and
// their sum. At 12 dB/octave the high pass enters the sum inverted; at 24 both in phase.
std::string responseCsv(const Crossover& crossover, Alignment alignment, const Sweep& sweep);

// A SPICE netlist of one section as the schematic draws it, with an ideal op-amp as a
// voltage-controlled source, an AC analysis, and the gain measured at `hertz`.
std::string spiceNetlist(const std::vector<Stage>& stages, Alignment alignment, Section section,
                         double hertz);

} // namespace calc
