// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/sallen_key.hpp"

#include <complex>
#include <string>
#include <variant>
#include <vector>

namespace calc {

// A first-order all-pass, (1 − s r c) / (1 + s r c): r from the input to the plus input, c from
// there to ground, rg from the input to the minus input, rf from the output back to it. With
// k = rf / rg the output is (1 + k) v+ − k v(in), the all-pass where rg = rf.
struct FirstOrderAllPass {
    PartValue r;
    PartValue c;
    PartValue rg;
    PartValue rf;

    bool operator==(const FirstOrderAllPass&) const = default;
};

// A second-order all-pass, (1 − s/(ωQ) + s²/ω²) / (1 + s/(ωQ) + s²/ω²), as a cascade: a
// Sallen-Key low pass and high pass of the same ω and Q from the input, whose sum
// (1 + s²/ω²) / (1 + s/(ωQ) + s²/ω²) a summer turns into 2 (LP + HP) − 1. The summer takes LP and
// HP through ra and rb to its plus input, the input through rg to its minus input, rf from the
// output back to it and rx from it to ground: out = v+ (1 + rf (1/rg + 1/rx)) − (rf / rg) v(in),
// the all-pass where ra = rb = rg = rf = R and rx = R/2 (R || R).
struct SecondOrderAllPass {
    SallenKeyStage low;
    SallenKeyStage high;
    PartValue ra;
    PartValue rb;
    PartValue rg;
    PartValue rf;
    PartValue rx;

    bool operator==(const SecondOrderAllPass&) const = default;
};

using AllPassStage = std::variant<FirstOrderAllPass, SecondOrderAllPass>;

// The all-pass that a crossover point's low and high pass sum to, built from the point's own
// parts: at 12 dB/octave LP − HP, one first-order stage of R and C; at 24 dB/octave LP + HP, one
// second-order stage of the point's Sallen-Key stages; at 48 dB/octave one for each of the two
// Butterworth stages.
std::vector<AllPassStage> allPassStages(const BuildParts& build, Alignment alignment);

std::complex<double> allPassAt(const AllPassStage& stage, double hertz);

// The stage's phase at `hertz` unwrapped from 0: down to −π for the first order, −2π for the
// second.
double allPassRadians(const AllPassStage& stage, double hertz);

// How many op-amps the stage has: one, or three (the two filters and the summer).
int opAmpCount(const AllPassStage& stage);

void placeAllPass(PartSink& sink, const AllPassStage& stage, const std::string& input,
                  const std::string& output);

} // namespace calc
