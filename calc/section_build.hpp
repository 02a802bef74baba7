// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover.hpp"
#include "calc/eseries.hpp"

#include <array>
#include <optional>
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

// Worked out from square roots of the parts, so values far from the usual ones (1e152 ohms) do
// not overflow where the answer is finite.
double naturalFrequency(const Stage& stage); // Hz
double quality(const Stage& stage, Section section);
// naturalFrequency from the square roots of r1, c1, r2 and c2, for a caller that keeps them.
double naturalFrequencyOfRoots(double rootR1, double rootC1, double rootR2, double rootC2);

// The qualities of a fourth-order Butterworth, 1 / (2 cos(pi/8)) and 1 / (2 cos(3 pi/8)).
std::array<double, 2> butterworthFourQualities();

// A 48 dB/octave stage's two unequal parts: a low pass's feedback C (c1) and ground C (c2) in
// farads, or a high pass's feedback R (r1) and ground R (r2) in ohms.
struct UnequalPair {
    double feedback;
    double ground;

    bool operator==(const UnequalPair&) const = default;
};

// A 48 dB/octave section's pairs, for Q1 then Q2; each serves the two stages of its quality.
using StagePairs = std::array<UnequalPair, 2>;

// The exact pairs a factor 2Q either side of the shared part: a low pass's 2Q x C and C / 2Q
// (`base` is C), a high pass's R / 2Q and 2Q x R (`base` is R).
StagePairs exactPairs(double base, Section section);

// The four stages of a 48 dB/octave section, Q1, Q1, Q2, Q2: a low pass keeps R (`shared`) in
// all of them, a high pass keeps C.
std::vector<Stage> fortyEightStages(double shared, const StagePairs& pairs, Section section);

// The section's stages (one at 12 dB/octave, two alike at 24) from R, C and the doubled part:
// 2C of a low pass, 2R of a high pass; unused at 12 and 48 dB/octave. At 48 dB/octave four
// stages at 1 / (2 pi R C), of Q1, Q1, Q2, Q2 (the Butterworth qualities above): a low pass
// keeps R in all of them, its feedback C is 2Q x C and its ground C is C / 2Q; a high pass
// keeps C, its feedback R is R / 2Q and its ground R is 2Q x R.
std::vector<Stage> stages(double ohms, double farads, double doubled, Alignment alignment,
                          Section section);

// How the doubled part of a 24 dB/octave section is built.
enum class DoublePart { Nearest, Pair };

// The part to snap: the computed one of R and C. Nothing when the frequency was computed.
std::optional<Box> snappedPart(const Entries& entries);

} // namespace calc
