// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"

#include <string>

namespace calc {

// A SPICE netlist of a whole crossover as built: both sections with every physical part on its
// own (each half of C ∥ C and of R + R), ideal op-amps as voltage-controlled sources, a sum node
// (the high pass inverted where highPassInverted says so), an AC analysis from target/100 to
// 100 × target, and measurements of each section's -6.0206 dB frequency and of the sum's highest
// and lowest level over target/10 … 10 × target, in a .control block for ngspice.
std::string crossoverNetlist(const BuildParts& build, Alignment alignment, double targetHertz);

} // namespace calc
