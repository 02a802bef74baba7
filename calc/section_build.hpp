// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover.hpp"
#include "calc/eseries.hpp"

#include <complex>
#include <optional>
#include <string>
#include <vector>

namespace calc {

// The four parts of one unity-gain Sallen-Key stage as the schematics draw it. Low pass: r1 and
// r2 in series, c1 from the junction to the output, c2 to ground. High pass: c1 and c2 in
// series, r1 from the junction to the output, r2 to ground.
struct Stage {
    double r1;
    double r2;
    double c1;
    double c2;
};

double naturalFrequency(const Stage& stage); // Hz
double quality(const Stage& stage, Section section);

// The section's stages (one at 12 dB/octave, two alike at 24) from R, C and the doubled part:
// 2C of a low pass, 2R of a high pass; unused at 12 dB/octave.
std::vector<Stage> stages(double ohms, double farads, double doubled, Alignment alignment,
                          Section section);

// The response of a section at a frequency, from the exact transfer functions of its stages.
std::complex<double> response(const std::vector<Stage>& stages, Section section, double hertz);

// How the doubled part of a 24 dB/octave section is built.
enum class DoublePart { Nearest, Pair };

struct Build {
    double ohms;
    double farads;
    std::optional<DoublePart> doublePart; // absent at 12 dB/octave
    double doubled;                       // the 2C or 2R part as built
    double hertz;                         // the stages' natural frequency
    double errorPercent;                  // against the target frequency
    std::vector<double> q;                // one per stage
};

// The part to snap: the computed one of R and C. Nothing when the frequency was computed.
std::optional<Box> snappedPart(const Entries& entries);

// Real builds from standard parts, best first by the absolute error of their frequency.
// `snapped` is the part taken from its series; the other keeps its computed or typed value.
std::vector<Build> rankBuilds(const Quantities& target, Box snapped, Series resistors,
                              Series capacitors, Alignment alignment, Section section,
                              std::size_t count);

// The exact build of the computed values: 2C and 2R exactly doubled.
Build exactBuild(const Quantities& target, Alignment alignment, Section section);

} // namespace calc
