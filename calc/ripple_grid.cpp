// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ripple_grid.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace calc {

namespace {

constexpr int steps = rippleGridPoints - 1;

// The ratio of neighbouring grid points; each point is the one before times it, so the grid's
// frequencies and the powers' frequencies are the same doubles.
double gridRatio() {
    return std::pow(10.0, 1.0 / rippleStepsPerDecade);
}

// The extreme of a parabola through three equally spaced values around the middle one.
double vertex(double before, double middle, double after) {
    const double curvature = before - 2 * middle + after;
    return curvature == 0 ? middle : middle - (after - before) * (after - before) / (8 * curvature);
}

} // namespace

std::vector<double> rippleGridHertz(double targetHertz) {
    std::vector<double> hertz(rippleGridPoints);
    const double ratio = gridRatio();
    double at = targetHertz / 10;
    for (int k = 0; k <= steps; ++k, at *= ratio) {
        hertz[std::size_t(k)] = at;
    }
    return hertz;
}

void sumPowersOnGrid(const std::vector<Pole>& low, const std::vector<Pole>& high,
                     Alignment alignment, double targetHertz, RipplePowers& powers) {
    const double ratio = gridRatio();
    double hertz = targetHertz / 10;
    for (int k = 0; k <= steps; ++k, hertz *= ratio) {
        powers[std::size_t(k)] = power(sumAt(sectionAt(low, Section::LowPass, hertz),
                                             sectionAt(high, Section::HighPass, hertz), alignment));
    }
}

double rippleDbOf(const RipplePowers& powers) {
    const auto [lowest, highest] = std::minmax_element(powers.begin(), powers.end());
    const auto refined = [&powers](RipplePowers::const_iterator at) {
        const std::ptrdiff_t k = at - powers.begin();
        return k == 0 || k == steps ? *at : vertex(powers[k - 1], *at, powers[k + 1]);
    };
    return 10 * std::log10(refined(highest) / refined(lowest));
}

} // namespace calc
