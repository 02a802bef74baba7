// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/tolerance_spread.hpp"

#include "calc/build_metrics.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace calc {

namespace {

// The value of rank `rank` in `values` had they been sorted, found without sorting them.
double orderStatistic(std::vector<double>& values, std::size_t rank) {
    const auto at = values.begin() + std::ptrdiff_t(rank);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// Linear between the two nearest order statistics of values that are all finite, each mapped
// by `scale` first (which keeps their order): the same figures as from the sorted values.
template <typename Scale> Percentiles percentiles(std::vector<double>& values, Scale scale) {
    const auto at = [&](double fraction) {
        const double rank = fraction * double(values.size() - 1);
        const std::size_t below = std::size_t(rank);
        const double low = scale(orderStatistic(values, below));
        if (below + 1 >= values.size()) {
            return low;
        }
        // After nth_element every value past `below` is at least its value.
        const double high =
            scale(*std::min_element(values.begin() + std::ptrdiff_t(below) + 1, values.end()));
        return low + (rank - double(below)) * (high - low);
    };
    return {at(0.05), at(0.5), at(0.95)};
}

Percentiles percentiles(std::vector<double>& values) {
    return percentiles(values, [](double value) { return value; });
}

// The same poles as polesOf, into a vector kept from draw to draw.
void fillPoles(const std::vector<Stage>& stages, Section section, std::vector<Pole>& poles) {
    poles.clear();
    for (const Stage& stage : stages) {
        poles.push_back({naturalFrequency(stage), quality(stage, section)});
    }
}

// Band points lie on every other point of the ripple's grid.
constexpr int bandGridStride = 2;
constexpr std::size_t bandPoints = (rippleGridPoints - 1) / bandGridStride + 1;

} // namespace

DrawnCrossovers::DrawnCrossovers(const BuildParts& build, Alignment alignment,
                                 const Tolerances& tolerances)
    : build_(build)
    , tolerances_(tolerances)
    , nominal_(crossoverOf(build, alignment))
    , crossover_(nominal_) {}

double DrawnCrossovers::drawn(double value, double percent) {
    // 53 random bits: the same numbers on every platform, unlike the standard distributions.
    const double fraction = double(random_() >> 11) * 0x1p-53;
    return value * (1 + percent / 100 * (2 * fraction - 1));
}

double DrawnCrossovers::drawnDouble(const DoubledPart& part, double percent) {
    if (part.madeAs == DoublePart::Nearest) {
        return drawn(part.value, percent);
    }
    return drawn(part.value / 2, percent) + drawn(part.value / 2, percent);
}

const Crossover& DrawnCrossovers::next() {
    const double r = tolerances_.resistorPercent;
    const double c = tolerances_.capacitorPercent;
    // Each stage's parts drawn around its own nominal values, in the same order for every
    // alignment: a low pass's r1, r2, c1, c2, a high pass's c1, c2, r1, r2.
    for (std::size_t i = 0; i < crossover_.lowPass.size(); ++i) {
        const Stage& nominal = nominal_.lowPass[i];
        Stage& stage = crossover_.lowPass[i];
        stage.r1 = drawn(nominal.r1, r);
        stage.r2 = drawn(nominal.r2, r);
        stage.c1 = build_.doubleC ? drawnDouble(*build_.doubleC, c) : drawn(nominal.c1, c);
        stage.c2 = drawn(nominal.c2, c);
    }
    for (std::size_t i = 0; i < crossover_.highPass.size(); ++i) {
        const Stage& nominal = nominal_.highPass[i];
        Stage& stage = crossover_.highPass[i];
        stage.c1 = drawn(nominal.c1, c);
        stage.c2 = drawn(nominal.c2, c);
        stage.r1 = drawn(nominal.r1, r);
        stage.r2 = build_.doubleR ? drawnDouble(*build_.doubleR, r) : drawn(nominal.r2, r);
    }
    return crossover_;
}

SpreadDraws::SpreadDraws(const BuildParts& build, const DesignRequest& request,
                         const Tolerances& tolerances, bool withBand, int firstDraw)
    // The same seed for every build, so builds are compared on the same draws.
    : drawn_(build, request.alignment, tolerances)
    , alignment_(request.alignment)
    , targetHertz_(request.target.frequencyHz)
    , withBand_(withBand)
    , next_(firstDraw)
    , bandPowers_(withBand ? bandPoints : 0) {
    // Drawing the parts is cheap beside working out what they do.
    for (int i = 0; i < firstDraw; ++i) {
        drawn_.next();
    }
}

void SpreadDraws::drawOne() {
    ++next_;
    ++draws_;
    const Crossover& crossover = drawn_.next();
    // Each section's poles once for its -6 dB point, the ripple and the band.
    fillPoles(crossover.lowPass, Section::LowPass, lowPoles_);
    fillPoles(crossover.highPass, Section::HighPass, highPoles_);
    const double low = minus6Hertz(lowPoles_, Section::LowPass);
    const double high = minus6Hertz(highPoles_, Section::HighPass);
    const double gap = (high - low) / targetHertz_ * 100;
    sumPowersOnGrid(lowPoles_, highPoles_, alignment_, targetHertz_, powers_);
    const double ripple = rippleDbOf(powers_);
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(gap) ||
        !std::isfinite(ripple)) {
        ++leftOut_;
        return;
    }
    lows_.push_back(low);
    highs_.push_back(high);
    gaps_.push_back(gap);
    ripples_.push_back(ripple);
    for (std::size_t point = 0; point < bandPowers_.size(); ++point) {
        const double power = powers_[point * bandGridStride];
        if (std::isfinite(power) && power > 0) {
            bandPowers_[point].push_back(power);
        }
    }
}

bool SpreadDraws::drawUpTo(int end, const std::function<bool()>& wanted) {
    while (next_ < end) {
        if (wanted && next_ % drawsBetweenChecks == 0 && !wanted()) {
            return false;
        }
        drawOne();
    }
    return true;
}

void SpreadDraws::append(const SpreadDraws& next) {
    draws_ += next.draws_;
    leftOut_ += next.leftOut_;
    next_ = next.next_;
    const auto add = [](std::vector<double>& to, const std::vector<double>& from) {
        to.insert(to.end(), from.begin(), from.end());
    };
    add(lows_, next.lows_);
    add(highs_, next.highs_);
    add(gaps_, next.gaps_);
    add(ripples_, next.ripples_);
    for (std::size_t point = 0; point < bandPowers_.size() && point < next.bandPowers_.size();
         ++point) {
        add(bandPowers_[point], next.bandPowers_[point]);
    }
}

Spread SpreadDraws::spread() {
    Spread spread{draws_, leftOut_, std::nullopt, {}};
    if (!lows_.empty()) {
        spread.figures = SpreadFigures{percentiles(lows_), percentiles(highs_), percentiles(gaps_),
                                       percentiles(ripples_)};
    }
    if (withBand_) {
        const std::vector<double> hertz = bandGridHertz(targetHertz_);
        for (std::size_t point = 0; point < bandPowers_.size(); ++point) {
            if (!bandPowers_[point].empty()) {
                spread.sumBand.push_back(levelBandOf(hertz[point], bandPowers_[point]));
            }
        }
    }
    return spread;
}

LevelBand levelBandOf(double hertz, std::vector<double>& powers) {
    const Percentiles level =
        percentiles(powers, [](double power) { return 10 * std::log10(power); });
    return {hertz, level.p5, level.p95};
}

std::vector<double> bandGridHertz(double targetHertz) {
    const std::vector<double> grid = rippleGridHertz(targetHertz);
    std::vector<double> hertz;
    for (std::size_t k = 0; k < grid.size(); k += bandGridStride) {
        hertz.push_back(grid[k]);
    }
    return hertz;
}

void addSpread(Design& design, const Tolerances& tolerances, bool withBand) {
    design.request.tolerances = tolerances;
    for (CrossoverBuild& build : design.builds) {
        SpreadDraws draws(build, design.request, tolerances, withBand);
        draws.drawUpTo(design.request.draws);
        build.spread = draws.spread();
    }
}

} // namespace calc
