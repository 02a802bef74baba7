// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"

#include <optional>
#include <string>
#include <vector>

namespace calc {

// A part of a build as the results and the netlist name it: "R", "2C", "Cf1" …, its value
// with its unit, and the section it belongs to where it is in one only.
struct NamedPart {
    std::string name;
    std::string value;           // "10 kOhms", "9.4 nF (C || C)"
    std::optional<Section> only; // none: both sections share it
};

// Every part of the build: R and C, the doubled 2C and 2R at 24 dB/octave, the 48 dB/octave
// pairs Cf1, Cg1, Cf2, Cg2 of the low pass and Rf1 … of the high pass.
std::vector<NamedPart> namedParts(const BuildParts& build);

// The parts of one section: those it shares and its own.
std::vector<NamedPart> namedParts(const BuildParts& build, Section section);

} // namespace calc
