// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"
#include "calc/section_response.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace calc {

// The stages of both sections of a build, for the response and the netlist.
Crossover crossoverOf(const BuildParts& build, Alignment alignment);

// A 48 dB/octave section's pairs as built: the standard ones, or the exact ones of R and C.
StagePairs stagePairs(const BuildParts& build, Section section);

// The frequency where a section is down 6.0206 dB (half the input voltage).
double minus6Hertz(const std::vector<Stage>& stages, Section section);
double minus6Hertz(const std::vector<Pole>& poles, Section section);

// Both sections' -6 dB points of a nominal build, as minus6Hertz gives them, without building
// the stages where they are alike.
struct SectionPoints {
    double lowHertz;
    double highHertz;
};
SectionPoints nominalMinus6Hertz(const BuildParts& build, Alignment alignment);
double nominalMinus6Hertz(const BuildParts& build, Alignment alignment, Section section);

// Where `n` alike stages of quality `q` are down 6.0206 dB, as a multiple of their natural
// frequency for a low pass and as its divisor for a high pass.
double alikeMinus6Factor(double q, std::size_t n);

// max − min of |LP + HP| in dB over target/10 … 10 × target, the high pass inverted where
// highPassInverted says so.
double sumRippleDb(const Crossover& crossover, Alignment alignment, double targetHertz);

// The larger in magnitude of the two -6 dB points' errors against the target, in %.
double errorPercent(double lowHertz, double highHertz, double targetHertz);

// How a build's parts lie against the practical ranges: how many are outside, and how far, in
// decades summed. A pair's halves are R and C themselves.
struct RangeFit {
    int partsOutside;
    double decadesOutside;
};
RangeFit rangeFit(const BuildParts& build);

// The physical parts of a build, each half of a pair counted.
int partCount(const BuildParts& build, Alignment alignment);

// A build with everything it does; `notes` say which part is outside a range.
CrossoverBuild measured(const BuildParts& parts, Alignment alignment, double targetHertz);
// The same with the sum's ripple as sumRippleDb gave it already.
CrossoverBuild measured(const BuildParts& parts, Alignment alignment, double targetHertz,
                        double rippleDb);

// Every figure of a measured build is finite.
bool finite(const CrossoverBuild& build);

} // namespace calc
