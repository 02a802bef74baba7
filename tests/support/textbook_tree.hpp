// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover.hpp"

#include <cmath>
#include <complex>
#include <vector>

namespace support {

using calc::Alignment;
using cplx = std::complex<double>;

// The textbook Linkwitz-Riley pair of a point, s = j f / f0: a Butterworth low and high pass
// squared. At 12 dB/octave the high pass enters inverted.
struct Pair {
    cplx low;
    cplx high;
};

inline Pair idealPair(Alignment alignment, double f0, double hertz) {
    const cplx s(0, hertz / f0);
    cplx butterworth;
    int order = 0;
    switch (alignment) {
    case Alignment::TwelveDb:
        butterworth = 1.0 + s;
        order = 1;
        break;
    case Alignment::TwentyFourDb:
        butterworth = 1.0 + std::sqrt(2.0) * s + s * s;
        order = 2;
        break;
    case Alignment::FortyEightDb:
        // 1 + 2.6131 s + 3.4142 s² + 2.6131 s³ + s⁴
        butterworth =
            1.0 + s * (2.613125929752753 + s * (3.414213562373095 + s * (2.613125929752753 + s)));
        order = 4;
        break;
    }
    const cplx d = butterworth * butterworth;
    const cplx high = std::pow(s, 2 * order) / d * (alignment == Alignment::TwelveDb ? -1.0 : 1.0);
    return {1.0 / d, high};
}

// The tree: band k = HP(f1) … HP(f(k−1)) · LP(fk) · AP(f(k+1)) …, AP = LP + HP.
inline std::vector<cplx> idealBands(const std::vector<double>& points,
                                    const std::vector<Alignment>& alignments, bool compensated,
                                    double hertz) {
    const std::size_t n = points.size();
    std::vector<cplx> bands(n + 1, 1.0);
    for (std::size_t j = 0; j < n; ++j) {
        const Pair pair = idealPair(alignments[j], points[j], hertz);
        for (std::size_t k = 0; k <= n; ++k) {
            if (k > j) {
                bands[k] *= pair.high;
            } else if (k == j) {
                bands[k] *= pair.low;
            } else if (compensated) {
                bands[k] *= pair.low + pair.high;
            }
        }
    }
    return bands;
}

} // namespace support
