// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board_part.hpp"
#include "calc/crossover_design.hpp"
#include "calc/section_response.hpp"

#include <complex>
#include <string>
#include <vector>

namespace calc {

// One unity-gain Sallen-Key stage with its parts as built. Low pass: r1 and r2 in a row from the
// input, c1 from their junction to the output, c2 from the plus input to ground. High pass: c1
// and c2 in a row, r1 from the junction to the output, r2 to ground. The op-amp follows the plus
// input.
struct SallenKeyStage {
    Section section;
    PartValue r1;
    PartValue r2;
    PartValue c1;
    PartValue c2;

    bool operator==(const SallenKeyStage&) const = default;
};

// The four values, for the evaluator of stages.
Stage valuesOf(const SallenKeyStage& stage);
std::vector<Stage> valuesOf(const std::vector<SallenKeyStage>& stages);
Pole poleOf(const SallenKeyStage& stage);

// The stage's transfer function at `hertz` as a plain complex number, for uses near its own
// frequency such as an all-pass (sectionAt serves wide sweeps).
std::complex<double> sallenKeyAt(const SallenKeyStage& stage, double hertz);

// A section of a crossover build as its stages, the one mapping from a build's parts to its
// stages: at 24 dB/octave the low pass's 2C is C || C where it is a pair, the high pass's 2R is
// R + R; at 12 dB/octave R and C; at 48 the stages of R or C and the section's pairs.
std::vector<SallenKeyStage> sectionStages(const BuildParts& build, Alignment alignment,
                                          Section section);

// A stage of plain parts.
SallenKeyStage sallenKeyOf(const Stage& values, Section section);

// The stage's parts and op-amp from `input` to `output`.
void placeSallenKey(PartSink& sink, const SallenKeyStage& stage, const std::string& input,
                    const std::string& output);

} // namespace calc
