// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/section_build.hpp"

#include <vector>

namespace calc {

// The one evaluator of a stage, a section and the sum that the response, the -6 dB points, the
// sum ripple and the spread all use.

// A stage as its natural frequency and Q, worked out once for many frequencies.
struct Pole {
    double hertz;
    double q;
};

std::vector<Pole> polesOf(const std::vector<Stage>& stages, Section section);

// Whether the high pass enters the sum inverted: at 12 dB/octave it must be wired so, since a
// second-order pair wired in phase cancels at the crossover; at 24 dB/octave it is in phase.
bool highPassInverted(Alignment alignment);

// A response as a complex mantissa times 10^(db / 20): the mantissa alone would overflow or
// vanish far from the crossover.
struct ResponseValue {
    double re = 1;
    double im = 0;
    double db = 0;
};

// A section at `hertz`: each stage 1 / (1 − x² + jx/Q), times −x² for a high pass, x = f/f0.
ResponseValue sectionAt(const std::vector<Pole>& poles, Section section, double hertz);

// The low pass plus the high pass, the high pass inverted where highPassInverted says so.
ResponseValue sumAt(const ResponseValue& low, const ResponseValue& high, Alignment alignment);

// |value|² as a plain number; not finite where the scale is beyond a double.
double power(const ResponseValue& value);

// 20 log10 |value|; a perfect null gives the level of the smallest normal double.
double levelDb(const ResponseValue& value);

// The angle of the value, −π … π.
double angleRadians(const ResponseValue& value);

// A section's phase unwrapped, in radians: each low-pass stage runs from 0 to −π without a
// jump, each high-pass stage from π to 0.
double sectionRadians(const std::vector<Pole>& poles, Section section, double hertz);

} // namespace calc
