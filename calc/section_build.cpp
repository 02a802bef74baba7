// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/section_build.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calc {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// The doubled part of a section: 2C of a low pass, 2R of a high pass.
bool doublesCapacitor(Section section) {
    return section == Section::LowPass;
}

Build measure(double ohms, double farads, std::optional<DoublePart> doublePart, double doubled,
              double targetHertz, Alignment alignment, Section section) {
    const std::vector<Stage> built = stages(ohms, farads, doubled, alignment, section);
    Build build{ohms, farads, doublePart, doubled, naturalFrequency(built.front()), 0, {}};
    build.errorPercent = (build.hertz - targetHertz) / targetHertz * 100;
    for (const Stage& stage : built) {
        build.q.push_back(quality(stage, section));
    }
    return build;
}

// The standard values of a series within a decade either side of `value`.
std::vector<double> neighbours(double value, Series series) {
    std::vector<double> values;
    const int decade = int(std::floor(std::log10(value))) - 2;
    for (int shift = -1; shift <= 1; ++shift) {
        for (const int digits : seriesValues(series)) {
            values.push_back(scaledValue(digits, decade + shift));
        }
    }
    return values;
}

} // namespace

double naturalFrequency(const Stage& s) {
    return 1 / (twoPi * std::sqrt(s.r1 * s.r2 * s.c1 * s.c2));
}

double quality(const Stage& s, Section section) {
    const double root = std::sqrt(s.r1 * s.r2 * s.c1 * s.c2);
    return section == Section::LowPass ? root / (s.c2 * (s.r1 + s.r2))
                                       : root / (s.r1 * (s.c1 + s.c2));
}

std::vector<Stage> stages(double ohms, double farads, double doubled, Alignment alignment,
                          Section section) {
    if (alignment == Alignment::TwelveDb) {
        return {Stage{ohms, ohms, farads, farads}};
    }
    const Stage stage = section == Section::LowPass ? Stage{ohms, ohms, doubled, farads}
                                                    : Stage{ohms, doubled, farads, farads};
    return {stage, stage};
}

std::complex<double> response(const std::vector<Stage>& stages, Section section, double hertz) {
    const std::complex<double> s(0, twoPi * hertz);
    std::complex<double> total = 1;
    for (const Stage& st : stages) {
        const double product = st.r1 * st.r2 * st.c1 * st.c2;
        const double damping =
            section == Section::LowPass ? st.c2 * (st.r1 + st.r2) : st.r1 * (st.c1 + st.c2);
        const std::complex<double> denominator = s * s * product + s * damping + 1.0;
        total *= (section == Section::LowPass ? 1.0 : s * s * product) / denominator;
    }
    return total;
}

std::optional<Box> snappedPart(const Entries& entries) {
    if (entries.frequency.empty()) {
        return std::nullopt;
    }
    return entries.resistance.empty() ? Box::Resistance : Box::Capacitance;
}

Build exactBuild(const Quantities& target, Alignment alignment, Section section) {
    const bool twelve = alignment == Alignment::TwelveDb;
    const double doubled =
        doublesCapacitor(section) ? target.capacitanceFarads * 2 : target.resistanceOhms * 2;
    return measure(target.resistanceOhms, target.capacitanceFarads,
                   twelve ? std::nullopt : std::optional(DoublePart::Pair), doubled,
                   target.frequencyHz, alignment, section);
}

std::vector<Build> rankBuilds(const Quantities& target, Box snapped, Series resistors,
                              Series capacitors, Alignment alignment, Section section,
                              std::size_t count) {
    const bool snapResistor = snapped == Box::Resistance;
    const double computed = snapResistor ? target.resistanceOhms : target.capacitanceFarads;
    std::vector<Build> builds;
    for (const double value : neighbours(computed, snapResistor ? resistors : capacitors)) {
        const double ohms = snapResistor ? value : target.resistanceOhms;
        const double farads = snapResistor ? target.capacitanceFarads : value;
        if (alignment == Alignment::TwelveDb) {
            builds.push_back(
                measure(ohms, farads, std::nullopt, 0, target.frequencyHz, alignment, section));
            continue;
        }
        // The doubled part from the same series as the part it doubles: the nearest standard
        // value, or two equal parts (C in parallel with C, or R in series with R).
        const bool capacitor = doublesCapacitor(section);
        const double base = capacitor ? farads : ohms;
        const double nearest = nearestInSeries(2 * base, capacitor ? capacitors : resistors);
        builds.push_back(measure(ohms, farads, DoublePart::Nearest, nearest, target.frequencyHz,
                                 alignment, section));
        // Where the double is itself a standard value, one part does and a pair adds nothing.
        if (nearest != 2 * base) {
            builds.push_back(measure(ohms, farads, DoublePart::Pair, 2 * base, target.frequencyHz,
                                     alignment, section));
        }
    }
    std::stable_sort(builds.begin(), builds.end(), [](const Build& a, const Build& b) {
        return std::fabs(a.errorPercent) < std::fabs(b.errorPercent);
    });
    if (builds.size() > count) {
        builds.resize(count);
    }
    return builds;
}

} // namespace calc
