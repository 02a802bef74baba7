// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover_design.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace calc {

namespace {

// A stage as its natural frequency and Q, worked out once for many frequencies.
struct Pole {
    double hertz;
    double q;
};

std::vector<Pole> polesOf(const std::vector<Stage>& stages, Section section) {
    std::vector<Pole> poles;
    poles.reserve(stages.size());
    for (const Stage& stage : stages) {
        poles.push_back({naturalFrequency(stage), quality(stage, section)});
    }
    return poles;
}

// ln of a stage's power attenuation and its slope against ln f. With w = (f/f0)² for a low pass
// and (f0/f)² for a high pass, |H|² = 1/D and D = (1 − w)² + w/Q².
struct Attenuation {
    double log = 0;
    double slope = 0;
};

Attenuation attenuation(const std::vector<Pole>& poles, Section section, double logHertz) {
    Attenuation total;
    const double sign = section == Section::LowPass ? 1 : -1;
    for (const Pole& pole : poles) {
        const double w = std::exp(2 * sign * (logHertz - std::log(pole.hertz)));
        const double d = (1 - w) * (1 - w) + w / (pole.q * pole.q);
        total.log += std::log(d);
        total.slope += (2 * (w - 1) + 1 / (pole.q * pole.q)) * 2 * sign * w / d;
    }
    return total;
}

// A complex number as two doubles: std::complex's products check for infinities on every call,
// which the ripple's inner loop cannot afford.
struct Complex {
    double re;
    double im;
};

Complex times(Complex a, Complex b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// A section at `hertz`: each stage 1 / (1 − x² + jx/Q), times −x² for a high pass.
Complex sectionAt(const std::vector<Pole>& poles, Section section, double hertz) {
    Complex total{1, 0};
    for (const Pole& pole : poles) {
        const double x = hertz / pole.hertz;
        const double re = 1 - x * x;
        const double im = x / pole.q;
        const double scale = (section == Section::LowPass ? 1 : -x * x) / (re * re + im * im);
        total = times(total, {re * scale, -im * scale});
    }
    return total;
}

// The sum is sampled this often per decade, and its extremes refined by a parabola.
constexpr int rippleStepsPerDecade = 48;

// The extreme of a parabola through three equally spaced values around the middle one.
double vertex(double before, double middle, double after) {
    const double curvature = before - 2 * middle + after;
    return curvature == 0 ? middle : middle - (after - before) * (after - before) / (8 * curvature);
}

// Linear between the two nearest order statistics.
Percentiles percentiles(std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    const auto at = [&values](double fraction) {
        const double rank = fraction * double(values.size() - 1);
        const std::size_t below = std::size_t(rank);
        const std::size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (rank - double(below)) * (values[above] - values[below]);
    };
    return {at(0.05), at(0.5), at(0.95)};
}

Spread spreadOf(const CrossoverBuild& build, Alignment alignment, const Tolerances& tolerances,
                double targetHertz, int draws) {
    // The same seed for every build, so builds are compared on the same draws.
    DrawnCrossovers drawn(build, alignment, tolerances);
    std::vector<double> lows, highs, ripples;
    lows.reserve(std::size_t(draws));
    highs.reserve(std::size_t(draws));
    ripples.reserve(std::size_t(draws));
    for (int i = 0; i < draws; ++i) {
        const Crossover& crossover = drawn.next();
        lows.push_back(minus6Hertz(crossover.lowPass, Section::LowPass));
        highs.push_back(minus6Hertz(crossover.highPass, Section::HighPass));
        ripples.push_back(sumRippleDb(crossover, alignment, targetHertz));
    }
    return {percentiles(lows), percentiles(highs), percentiles(ripples)};
}

CrossoverBuild measured(double ohms, double farads, std::optional<DoubledPart> doubleC,
                        std::optional<DoubledPart> doubleR, Alignment alignment,
                        double targetHertz) {
    CrossoverBuild build{ohms, farads, doubleC, doubleR, {}, {}, 0, 0, 0, 0, std::nullopt};
    const Crossover crossover = crossoverOf(build, alignment);
    for (const Stage& stage : crossover.lowPass) {
        build.qLow.push_back(quality(stage, Section::LowPass));
    }
    for (const Stage& stage : crossover.highPass) {
        build.qHigh.push_back(quality(stage, Section::HighPass));
    }
    build.lowMinus6Hz = minus6Hertz(crossover.lowPass, Section::LowPass);
    build.highMinus6Hz = minus6Hertz(crossover.highPass, Section::HighPass);
    const double lowError = (build.lowMinus6Hz - targetHertz) / targetHertz * 100;
    const double highError = (build.highMinus6Hz - targetHertz) / targetHertz * 100;
    build.crossingErrorPercent = std::fabs(lowError) >= std::fabs(highError) ? lowError : highError;
    build.sumRippleDb = sumRippleDb(crossover, alignment, targetHertz);
    return build;
}

bool finite(const CrossoverBuild& build) {
    const auto allFinite = [](const std::vector<double>& values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    return allFinite(build.qLow) && allFinite(build.qHigh) && std::isfinite(build.lowMinus6Hz) &&
           std::isfinite(build.highMinus6Hz) && std::isfinite(build.crossingErrorPercent) &&
           std::isfinite(build.sumRippleDb);
}

// Every value of the series within a factor 10 of `value`, rising, each once.
std::vector<double> candidates(double value, Series series) {
    std::vector<double> values;
    const int decade = int(std::floor(std::log10(value)));
    for (int shift = -1; shift <= 1; ++shift) {
        for (const int digits : seriesValues(series)) {
            const double candidate = scaledValue(digits, decade + shift - 2);
            if (std::isfinite(candidate) && candidate >= value / 10 && candidate <= value * 10) {
                values.push_back(candidate);
            }
        }
    }
    return values;
}

// The ways to make a doubled part: the nearest standard value, and a pair unless the double is
// itself a standard value.
std::vector<DoubledPart> doubledParts(double base, Series series) {
    const double nearest = nearestInSeries(2 * base, series);
    if (nearest == 2 * base) {
        return {{nearest, DoublePart::Nearest}};
    }
    return {{nearest, DoublePart::Nearest}, {2 * base, DoublePart::Pair}};
}

bool usable(double part) {
    return part > 0 && std::isfinite(part);
}

} // namespace

DrawnCrossovers::DrawnCrossovers(const CrossoverBuild& build, Alignment alignment,
                                 const Tolerances& tolerances)
    : build_(build)
    , tolerances_(tolerances)
    , crossover_(crossoverOf(build, alignment)) {}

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
    for (Stage& stage : crossover_.lowPass) {
        stage.r1 = drawn(build_.ohms, r);
        stage.r2 = drawn(build_.ohms, r);
        stage.c1 = build_.doubleC ? drawnDouble(*build_.doubleC, c) : drawn(build_.farads, c);
        stage.c2 = drawn(build_.farads, c);
    }
    for (Stage& stage : crossover_.highPass) {
        stage.c1 = drawn(build_.farads, c);
        stage.c2 = drawn(build_.farads, c);
        stage.r1 = drawn(build_.ohms, r);
        stage.r2 = build_.doubleR ? drawnDouble(*build_.doubleR, r) : drawn(build_.ohms, r);
    }
    return crossover_;
}

Crossover crossoverOf(const CrossoverBuild& build, Alignment alignment) {
    const double twoC = build.doubleC ? build.doubleC->value : 2 * build.farads;
    const double twoR = build.doubleR ? build.doubleR->value : 2 * build.ohms;
    return {stages(build.ohms, build.farads, twoC, alignment, Section::LowPass),
            stages(build.ohms, build.farads, twoR, alignment, Section::HighPass)};
}

double minus6Hertz(const std::vector<Stage>& stages, Section section) {
    const std::vector<Pole> poles = polesOf(stages, section);
    // Half the voltage is a power attenuation of 4; h rises with frequency for either section.
    const double sign = section == Section::LowPass ? 1 : -1;
    const auto h = [&](double t) {
        Attenuation a = attenuation(poles, section, t);
        return Attenuation{sign * (a.log - std::log(4.0)), sign * a.slope};
    };
    double start = 0;
    for (const Pole& pole : poles) {
        start += std::log(pole.hertz) / double(poles.size());
    }
    // A bracket around the root, widened an octave at a time.
    double low = start;
    double high = start;
    while (h(low).log > 0 && low > start - 200) {
        low -= std::log(2.0);
    }
    while (h(high).log < 0 && high < start + 200) {
        high += std::log(2.0);
    }
    // Newton's steps, with a halving of the bracket wherever a step would leave it.
    double t = (low + high) / 2;
    for (int i = 0; i < 100 && high - low > 1e-15 * (1 + std::fabs(t)); ++i) {
        const Attenuation at = h(t);
        if (at.log == 0) {
            break;
        }
        (at.log < 0 ? low : high) = t;
        const double next = t - at.log / at.slope;
        if (std::fabs(next - t) < 1e-15 * (1 + std::fabs(t))) {
            return std::exp(next);
        }
        t = next > low && next < high ? next : (low + high) / 2;
    }
    return std::exp(t);
}

double sumRippleDb(const Crossover& crossover, Alignment alignment, double targetHertz) {
    const std::vector<Pole> low = polesOf(crossover.lowPass, Section::LowPass);
    const std::vector<Pole> high = polesOf(crossover.highPass, Section::HighPass);
    const double sign = alignment == Alignment::TwelveDb ? -1 : 1;
    constexpr int steps = 2 * rippleStepsPerDecade;
    const double ratio = std::pow(10.0, 1.0 / rippleStepsPerDecade);
    std::array<double, steps + 1> powers;
    double hertz = targetHertz / 10;
    for (int k = 0; k <= steps; ++k, hertz *= ratio) {
        const Complex l = sectionAt(low, Section::LowPass, hertz);
        const Complex h = sectionAt(high, Section::HighPass, hertz);
        const double re = l.re + sign * h.re;
        const double im = l.im + sign * h.im;
        powers[k] = re * re + im * im;
    }
    const auto [lowest, highest] = std::minmax_element(powers.begin(), powers.end());
    const auto refined = [&powers](std::array<double, steps + 1>::const_iterator at) {
        const std::ptrdiff_t k = at - powers.begin();
        return k == 0 || k == steps ? *at : vertex(powers[k - 1], *at, powers[k + 1]);
    };
    return 10 * std::log10(refined(highest) / refined(lowest));
}

Result<CrossoverBuild> exactCrossover(const Quantities& target, Alignment alignment) {
    if (!usable(target.resistanceOhms)) {
        return Failure{FailureKind::NotBuildable, Box::Resistance};
    }
    if (!usable(target.capacitanceFarads)) {
        return Failure{FailureKind::NotBuildable, Box::Capacitance};
    }
    const bool twelve = alignment == Alignment::TwelveDb;
    const auto pair = [twelve](double value) {
        return twelve ? std::nullopt : std::optional(DoubledPart{2 * value, DoublePart::Pair});
    };
    CrossoverBuild build =
        measured(target.resistanceOhms, target.capacitanceFarads, pair(target.capacitanceFarads),
                 pair(target.resistanceOhms), alignment, target.frequencyHz);
    if (!finite(build)) {
        return Failure{FailureKind::ResultOutOfRange, Box::Frequency};
    }
    return build;
}

Result<std::vector<CrossoverBuild>> designCrossovers(const DesignRequest& request) {
    if (!request.computed) {
        return std::vector<CrossoverBuild>{};
    }
    const Quantities& target = request.target;
    const bool snapResistor = *request.computed == Box::Resistance;
    const Box given = snapResistor ? Box::Capacitance : Box::Resistance;
    const double givenValue = snapResistor ? target.capacitanceFarads : target.resistanceOhms;
    const double computedValue = snapResistor ? target.resistanceOhms : target.capacitanceFarads;
    if (!usable(givenValue)) {
        return Failure{FailureKind::NotBuildable, given};
    }
    if (!usable(computedValue)) {
        return Failure{FailureKind::NotBuildable, *request.computed};
    }
    const Series& resistors = request.series.resistors;
    const Series& capacitors = request.series.capacitors;
    const bool twelve = request.alignment == Alignment::TwelveDb;
    std::vector<CrossoverBuild> builds;
    for (const double value : candidates(computedValue, snapResistor ? resistors : capacitors)) {
        const double ohms = snapResistor ? value : target.resistanceOhms;
        const double farads = snapResistor ? target.capacitanceFarads : value;
        if (twelve) {
            builds.push_back(measured(ohms, farads, std::nullopt, std::nullopt, request.alignment,
                                      target.frequencyHz));
            continue;
        }
        for (const DoubledPart& twoC : doubledParts(farads, capacitors)) {
            for (const DoubledPart& twoR : doubledParts(ohms, resistors)) {
                builds.push_back(
                    measured(ohms, farads, twoC, twoR, request.alignment, target.frequencyHz));
            }
        }
    }
    std::erase_if(builds, [](const CrossoverBuild& build) { return !finite(build); });
    if (builds.empty()) {
        return Failure{FailureKind::ResultOutOfRange, *request.computed};
    }
    std::stable_sort(builds.begin(), builds.end(),
                     [](const CrossoverBuild& a, const CrossoverBuild& b) {
                         const bool aFlat = a.sumRippleDb <= flatSumDb;
                         const bool bFlat = b.sumRippleDb <= flatSumDb;
                         if (aFlat != bFlat) {
                             return aFlat;
                         }
                         const double aError = std::fabs(a.crossingErrorPercent);
                         const double bError = std::fabs(b.crossingErrorPercent);
                         return aError != bError ? aError < bError : a.sumRippleDb < b.sumRippleDb;
                     });
    if (builds.size() > request.count) {
        builds.resize(request.count);
    }
    if (request.tolerances) {
        for (CrossoverBuild& build : builds) {
            build.spread = spreadOf(build, request.alignment, *request.tolerances,
                                    target.frequencyHz, request.draws);
        }
    }
    return builds;
}

std::vector<LevelBand> sumLevelBand(const CrossoverBuild& build, Alignment alignment,
                                    const Tolerances& tolerances, std::span<const double> hertz,
                                    int draws) {
    const double sign = alignment == Alignment::TwelveDb ? -1.0 : 1.0;
    DrawnCrossovers drawn(build, alignment, tolerances);
    // levels[f][draw]
    std::vector<std::vector<double>> levels(hertz.size());
    for (std::vector<double>& level : levels) {
        level.reserve(std::size_t(draws));
    }
    for (int draw = 0; draw < draws; ++draw) {
        const Crossover& crossover = drawn.next();
        const std::vector<Pole> low = polesOf(crossover.lowPass, Section::LowPass);
        const std::vector<Pole> high = polesOf(crossover.highPass, Section::HighPass);
        for (std::size_t i = 0; i < hertz.size(); ++i) {
            const Complex lowPass = sectionAt(low, Section::LowPass, hertz[i]);
            const Complex highPass = sectionAt(high, Section::HighPass, hertz[i]);
            const double re = lowPass.re + sign * highPass.re;
            const double im = lowPass.im + sign * highPass.im;
            levels[i].push_back(10 * std::log10(re * re + im * im));
        }
    }
    std::vector<LevelBand> band;
    band.reserve(hertz.size());
    for (std::size_t i = 0; i < hertz.size(); ++i) {
        const Percentiles level = percentiles(levels[i]);
        band.push_back({hertz[i], level.p5, level.p95});
    }
    return band;
}

} // namespace calc
