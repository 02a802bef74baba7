// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/sum_band.hpp"

#include <algorithm>
#include <cmath>
#include <random>

namespace calc {

namespace {

// Parts drawn uniformly within ± their tolerance, from 53 random bits each: the same numbers on
// every platform, unlike the standard distributions.
class PartDrawer {
public:
    explicit PartDrawer(const Tolerances& tolerances)
        : tolerances_(tolerances) {}

    double resistor(double ohms) { return drawn(ohms, tolerances_.resistorPercent); }
    double capacitor(double farads) { return drawn(farads, tolerances_.capacitorPercent); }

    // A doubled part: one part, or two halves (C ∥ C and R + R both add up).
    double doubled(const DoubledPart& part, double percent) {
        return part.madeAs == DoublePart::Pair
                   ? drawn(part.value / 2, percent) + drawn(part.value / 2, percent)
                   : drawn(part.value, percent);
    }
    const Tolerances& tolerances() const { return tolerances_; }

private:
    double drawn(double value, double percent) {
        const double fraction = double(engine_() >> 11) * 0x1p-53;
        return value * (1 + percent / 100 * (2 * fraction - 1));
    }

    Tolerances tolerances_;
    std::mt19937_64 engine_{0x5eed2026};
};

// The build's stages with every part drawn anew: each stage has parts of its own.
void drawParts(const CrossoverBuild& build, PartDrawer& parts, Crossover& crossover) {
    for (Stage& stage : crossover.lowPass) {
        stage = {parts.resistor(build.ohms), parts.resistor(build.ohms),
                 build.doubleC ? parts.doubled(*build.doubleC, parts.tolerances().capacitorPercent)
                               : parts.capacitor(build.farads),
                 parts.capacitor(build.farads)};
    }
    for (Stage& stage : crossover.highPass) {
        stage = {parts.resistor(build.ohms),
                 build.doubleR ? parts.doubled(*build.doubleR, parts.tolerances().resistorPercent)
                               : parts.resistor(build.ohms),
                 parts.capacitor(build.farads), parts.capacitor(build.farads)};
    }
}

double percentile(std::vector<double>& values, double fraction) {
    const auto at = values.begin() + std::ptrdiff_t(fraction * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// A stage as its transfer function needs it.
struct Pole {
    double hertz;
    double inverseQ;
};

void polesOf(const std::vector<Stage>& stages, Section section, std::vector<Pole>& poles) {
    poles.clear();
    for (const Stage& stage : stages) {
        poles.push_back({naturalFrequency(stage), 1 / quality(stage, section)});
    }
}

// The section's response at `hertz`: each stage is 1 / (1 - x² + j x / Q), times -x² for a high
// pass, with x the frequency over the stage's own. Divided out by hand, as this runs for every
// drawn crossover at every frequency.
std::complex<double> sectionAt(const std::vector<Pole>& poles, Section section, double hertz) {
    double real = 1;
    double imaginary = 0;
    for (const Pole& pole : poles) {
        const double x = hertz / pole.hertz;
        const double a = 1 - x * x;
        const double b = x * pole.inverseQ;
        const double scale = (section == Section::LowPass ? 1 : -x * x) / (a * a + b * b);
        // (real + j imaginary) × scale × (a − j b)
        const double newReal = (real * a + imaginary * b) * scale;
        imaginary = (imaginary * a - real * b) * scale;
        real = newReal;
    }
    return {real, imaginary};
}

} // namespace

std::vector<LevelBand> sumLevelBand(const CrossoverBuild& build, Alignment alignment,
                                    const Tolerances& tolerances, std::span<const double> hertz,
                                    int draws) {
    const double sign = alignment == Alignment::TwelveDb ? -1.0 : 1.0;
    PartDrawer parts(tolerances);
    Crossover crossover = crossoverOf(build, alignment);
    std::vector<Pole> low;
    std::vector<Pole> high;
    // levels[f][draw]
    std::vector<std::vector<double>> levels(hertz.size(), std::vector<double>(std::size_t(draws)));
    for (int draw = 0; draw < draws; ++draw) {
        drawParts(build, parts, crossover);
        polesOf(crossover.lowPass, Section::LowPass, low);
        polesOf(crossover.highPass, Section::HighPass, high);
        for (std::size_t i = 0; i < hertz.size(); ++i) {
            const std::complex<double> sum = sectionAt(low, Section::LowPass, hertz[i]) +
                                             sign * sectionAt(high, Section::HighPass, hertz[i]);
            levels[i][std::size_t(draw)] = 10 * std::log10(std::norm(sum));
        }
    }
    std::vector<LevelBand> band;
    band.reserve(hertz.size());
    for (std::size_t i = 0; i < hertz.size(); ++i) {
        band.push_back({hertz[i], percentile(levels[i], 0.05), percentile(levels[i], 0.95)});
    }
    return band;
}

} // namespace calc
