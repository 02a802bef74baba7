// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/section_build.hpp"

#include <complex>
#include <vector>

namespace support {

// A section's response by the textbook transfer function of each Sallen-Key stage, in
// std::complex: an evaluation apart from the program's own, for tests to check it against.
inline std::complex<double> referenceResponse(const std::vector<calc::Stage>& stages,
                                              calc::Section section, double hertz) {
    std::complex<double> total = 1;
    for (const calc::Stage& st : stages) {
        const double x = hertz / calc::naturalFrequency(st);
        const std::complex<double> denominator(1 - x * x, x / calc::quality(st, section));
        total *= (section == calc::Section::LowPass ? 1.0 : -x * x) / denominator;
    }
    return total;
}

} // namespace support
