// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover.hpp"

#include <string>

namespace calc {

// The results as the user reads them: frequency, an empty line, R, then 2R for a 24 dB/octave
// high pass, C, then 2C for a 24 dB/octave low pass. At 48 dB/octave the stages' unequal parts
// follow R (high pass: Rf1, Rg1, Rf2, Rg2) or C (low pass: Cf1, Cg1, Cf2, Cg2), 1 for the two
// stages of Q1 and 2 for those of Q2. Every line ends with CR LF. Fails when a
// unit conversion leaves the range of a double.
Result<std::string> resultsText(const Quantities& quantities, Alignment alignment, Section section);

// Reading, calculation and results text in one step, as the Calculate command runs them.
Result<std::string> calculateResultsText(const Entries& entries, Alignment alignment,
                                         Section section, std::string_view localSeparator = ".");

// The same text with LF line breaks, as a terminal, a script or a text box keeps them.
std::string withLineFeeds(std::string_view text);

} // namespace calc
