// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/build_metrics.hpp"

#include "calc/ripple_grid.hpp"
#include "calc/sallen_key.hpp"
#include "calc/section_response.hpp"

#include <algorithm>
#include <cmath>

namespace calc {

namespace {

// A section's -6 dB point when all its stages are alike, as every nominal build's are: with
// y = x² (a low pass) or 1/x² (a high pass), n stages are down 6 dB where each is down 6/n dB:
// y² + (1/Q² − 2) y + 1 − 4^(1/n) = 0.
// n alike stages of one pole.
double alikeMinus6Hertz(const Pole& pole, std::size_t n, Section section) {
    // A high pass mirrors a low pass about the pole's frequency, so the same factor multiplies for
    // one and divides for the other: a factor of 1.25 at 1000 Hz gives 1250 Hz and 800 Hz.
    const double x = alikeMinus6Factor(pole.q, n);
    return section == Section::LowPass ? pole.hertz * x : pole.hertz / x;
}

std::optional<double> alikeMinus6Hertz(const std::vector<Pole>& poles, Section section) {
    // The comparison is exact: stages that differ in the last bit give nullopt, and minus6Hertz
    // then searches for the root instead. The list must hold at least one pole, as front() is read
    // below.
    if (std::any_of(poles.begin(), poles.end(), [&poles](const Pole& pole) {
            return pole.hertz != poles.front().hertz || pole.q != poles.front().q;
        })) {
        return std::nullopt;
    }
    return alikeMinus6Hertz(poles.front(), poles.size(), section);
}

// Decades from `value` to the range, 0 inside it.
double decadesOutside(double value, PracticalRange range) {
    if (value < range.lowest) {
        // One decade is a factor of ten, so a value at a tenth of the lowest limit gives 1. Values
        // must be positive for the logarithm.
        return std::log10(range.lowest / value);
    }
    return value > range.highest ? std::log10(value / range.highest) : 0;
}

// Each part of a build that is checked against a range: a pair's halves are R and C themselves.
template <typename Visit> void eachRangedPart(const BuildParts& build, Visit visit) {
    // rangeFit and measuredFrom both go through here, so they judge the same parts, and the order
    // of the visits is the order of a build's notes. A doubled part made as a pair is not visited,
    // since its halves are the R or C already seen.
    visit(PartRole::R, build.ohms, practicalOhms);
    visit(PartRole::C, build.farads, practicalFarads);
    if (build.doubleC && build.doubleC->madeAs == DoublePart::Nearest) {
        visit(PartRole::TwoC, build.doubleC->value, practicalFarads);
    }
    if (build.doubleR && build.doubleR->madeAs == DoublePart::Nearest) {
        visit(PartRole::TwoR, build.doubleR->value, practicalOhms);
    }
    const auto pairs = [&visit](const std::optional<StagePairs>& pairs,
                                std::array<PartRole, 4> roles, PracticalRange range) {
        // Entry i takes roles 2i and 2i + 1, feedback before ground, so the role lists below must
        // keep that order. An absent set of pairs ends the loop before its first pass.
        for (std::size_t i = 0; pairs && i < pairs->size(); ++i) {
            visit(roles[2 * i], (*pairs)[i].feedback, range);
            visit(roles[2 * i + 1], (*pairs)[i].ground, range);
        }
    };
    pairs(build.lowPairs, {PartRole::Cf1, PartRole::Cg1, PartRole::Cf2, PartRole::Cg2},
          practicalFarads);
    pairs(build.highPairs, {PartRole::Rf1, PartRole::Rg1, PartRole::Rf2, PartRole::Rg2},
          practicalOhms);
}

} // namespace

StagePairs stagePairs(const BuildParts& build, Section section) {
    const bool low = section == Section::LowPass;
    const std::optional<StagePairs>& pairs = low ? build.lowPairs : build.highPairs;
    // A low pass has its capacitors in pairs and a high pass its resistors. Where the build stores
    // none, they are derived from its single C or R.
    return pairs ? *pairs : exactPairs(low ? build.farads : build.ohms, section);
}

double alikeMinus6Factor(double q, std::size_t n) {
    const double b = 2 - 1 / (q * q);
    // 4^(1/n) − 1, exact for one and two stages without a call of pow.
    const double c = n == 1 ? 3 : n == 2 ? 1 : std::pow(4.0, 1.0 / double(n)) - 1;
    // The larger root of the quadratic. As c is above 0, the square root exceeds |b| and y is
    // positive. With Q = 0.5 and one stage, b = −2 and c = 3, so y = (−2 + 4) / 2 = 1 and the −6
    // dB point falls on the pole's own frequency.
    const double y = (b + std::sqrt(b * b + 4 * c)) / 2;
    return std::sqrt(y);
}

Crossover crossoverOf(const BuildParts& build, Alignment alignment) {
    return {valuesOf(sectionStages(build, alignment, Section::LowPass)),
            valuesOf(sectionStages(build, alignment, Section::HighPass))};
}

double minus6Hertz(const std::vector<Stage>& stages, Section section) {
    return minus6Hertz(polesOf(stages, section), section);
}

double minus6Hertz(const std::vector<Pole>& poles, Section section) {
    if (const std::optional<double> alike = alikeMinus6Hertz(poles, section)) {
        return *alike;
    }
    // Otherwise the root of h(t) = ±(level + 6.0206 dB) at f = e^t, which rises with frequency
    // for either section, found by false position with the Illinois step.
    const double sign = section == Section::LowPass ? -1 : 1;
    const double halfDb = 20 * std::log10(2.0);
    const auto h = [&](double t) {
        return sign * (levelDb(sectionAt(poles, section, std::exp(t))) + halfDb);
    };
    // The search runs in ln f and starts at the geometric mean of the poles' frequencies: 100 Hz
    // and 400 Hz start it at 200 Hz.
    double start = 0;
    for (const Pole& pole : poles) {
        start += std::log(pole.hertz) / double(poles.size());
    }
    // A bracket around the root, widened an octave at a time.
    double low = start;
    double high = start;
    double hLow = h(low);
    // The limit of 200 in ln f, about 289 octave steps, ends the widening when no sign change
    // turns up.
    while (hLow > 0 && low > start - 200) {
        low -= std::log(2.0);
        hLow = h(low);
    }
    double hHigh = h(high);
    while (hHigh < 0 && high < start + 200) {
        high += std::log(2.0);
        hHigh = h(high);
    }
    // Written as a negation so that a NaN on either side also ends here. The NAN returned makes
    // finite() reject the build.
    if (!(hLow <= 0 && hHigh >= 0)) {
        return NAN;
    }
    int side = 0;
    double t = low;
    for (int i = 0; i < 200 && high - low > 1e-14 * (1 + std::fabs(t)); ++i) {
        // Where the chord between the two ends crosses zero: from h(6) = −3 to h(7) = 1 it gives t
        // = 6.75. Equal ends would divide by zero, so they take the midpoint.
        t = hHigh == hLow ? (low + high) / 2 : (low * hHigh - high * hLow) / (hHigh - hLow);
        const double at = h(t);
        if (at == 0) {
            return std::exp(t);
        }
        if (at < 0) {
            low = t;
            hLow = at;
            // When the low end moves twice running, the height kept for the high end is halved,
            // which pulls the next chord towards it. Without this one end could stay put and the
            // bracket would close very slowly. The other branch does the same in reverse.
            hHigh /= side == -1 ? 2 : 1;
            side = -1;
        } else {
            high = t;
            hHigh = at;
            hLow /= side == 1 ? 2 : 1;
            side = 1;
        }
    }
    return std::exp(t);
}

double sumRippleDb(const Crossover& crossover, Alignment alignment, double targetHertz) {
    RipplePowers powers;
    sumPowersOnGrid(polesOf(crossover.lowPass, Section::LowPass),
                    polesOf(crossover.highPass, Section::HighPass), alignment, targetHertz, powers);
    return rippleDbOf(powers);
}

double nominalMinus6Hertz(const BuildParts& build, Alignment alignment, Section section) {
    const bool low = section == Section::LowPass;
    // The 48 dB/octave stages are built in full and go through minus6Hertz, as a single stage
    // cannot stand for them.
    if (alignment == Alignment::FortyEightDb) {
        const Crossover crossover = crossoverOf(build, alignment);
        return minus6Hertz(low ? crossover.lowPass : crossover.highPass, section);
    }
    // The stages of each section are alike: one stage, on the stack, stands for all.
    const bool twelve = alignment == Alignment::TwelveDb;
    const double twoC = build.doubleC ? build.doubleC->value : 2 * build.farads;
    const double twoR = build.doubleR ? build.doubleR->value : 2 * build.ohms;
    const Stage stage =
        low ? Stage{build.ohms, build.ohms, twelve ? build.farads : twoC, build.farads}
            : Stage{build.ohms, twelve ? build.ohms : twoR, build.farads, build.farads};
    return alikeMinus6Hertz({naturalFrequency(stage), quality(stage, section)}, twelve ? 1 : 2,
                            section);
}

SectionPoints nominalMinus6Hertz(const BuildParts& build, Alignment alignment) {
    return {nominalMinus6Hertz(build, alignment, Section::LowPass),
            nominalMinus6Hertz(build, alignment, Section::HighPass)};
}

double errorPercent(double low, double high, double target) {
    const double lowError = (low - target) / target * 100;
    const double highError = (high - target) / target * 100;
    // Returns the error of larger size with its sign; a tie goes to the low pass. For a target of
    // 1000 Hz, 990 and 1005 give −1 % and 0.5 %, so −1.
    return std::fabs(lowError) >= std::fabs(highError) ? lowError : highError;
}

RangeFit rangeFit(const BuildParts& build) {
    RangeFit fit{0, 0};
    eachRangedPart(build, [&fit](PartRole, double value, PracticalRange range) {
        // Two parts outside, by 1 and by 0.5 decades, give partsOutside 2 and decadesOutside 1.5.
        const double decades = decadesOutside(value, range);
        fit.partsOutside += decades > 0 ? 1 : 0;
        fit.decadesOutside += decades;
    });
    return fit;
}

int partCount(const BuildParts& build, Alignment alignment) {
    const int stagesPerSection = alignment == Alignment::TwelveDb       ? 1
                                 : alignment == Alignment::TwentyFourDb ? 2
                                                                        : 4;
    const auto pairs = [](const std::optional<DoubledPart>& part) {
        return part && part->madeAs == DoublePart::Pair ? 1 : 0;
    };
    // Four parts a stage, and one more in each stage whose doubled part is a pair.
    return stagesPerSection * (8 + pairs(build.doubleC) + pairs(build.doubleR));
}

namespace {

// A build of `parts`, whose stages are `crossover`, with the ripple of its sum.
CrossoverBuild measuredFrom(const BuildParts& parts, const Crossover& crossover, double targetHertz,
                            double rippleDb) {
    // The values are matched to the fields by position, so they must follow the order of
    // CrossoverBuild's members. The zeros are placeholders that the steps below fill in.
    CrossoverBuild build{parts, {}, {}, 0, 0, 0, 0, false, false, {}, std::nullopt, {}};
    for (const Stage& stage : crossover.lowPass) {
        build.qLow.push_back(quality(stage, Section::LowPass));
    }
    for (const Stage& stage : crossover.highPass) {
        build.qHigh.push_back(quality(stage, Section::HighPass));
    }
    build.lowMinus6Hz = minus6Hertz(crossover.lowPass, Section::LowPass);
    build.highMinus6Hz = minus6Hertz(crossover.highPass, Section::HighPass);
    build.crossingErrorPercent = errorPercent(build.lowMinus6Hz, build.highMinus6Hz, targetHertz);
    build.sumRippleDb = rippleDb;
    // Starts as true and is cleared by the first part outside its range. A value exactly on a
    // limit counts as inside.
    build.practical = true;
    eachRangedPart(parts, [&build](PartRole role, double value, PracticalRange range) {
        if (value < range.lowest || value > range.highest) {
            build.practical = false;
            build.notes.push_back(
                {NoteKind::OutsideRange, role, value, range.lowest, range.highest, std::nullopt});
        }
    });
    return build;
}

} // namespace

CrossoverBuild measured(const BuildParts& parts, Alignment alignment, double targetHertz) {
    const Crossover crossover = crossoverOf(parts, alignment);
    // Reuses the stages already built for the ripple, so they are worked out once.
    return measuredFrom(parts, crossover, targetHertz,
                        sumRippleDb(crossover, alignment, targetHertz));
}

CrossoverBuild measured(const BuildParts& parts, Alignment alignment, double targetHertz,
                        double rippleDb) {
    // Takes a ripple the caller already has and skips the sweep over the grid. It is stored
    // unchecked, so it must belong to these parts, alignment and target.
    return measuredFrom(parts, crossoverOf(parts, alignment), targetHertz, rippleDb);
}

bool finite(const CrossoverBuild& build) {
    const auto allFinite = [](const std::vector<double>& values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    // Both −6 dB points are tested as well as the error, because errorPercent returns the high
    // pass's error when the low pass's is NaN and would hide it.
    return allFinite(build.qLow) && allFinite(build.qHigh) && std::isfinite(build.lowMinus6Hz) &&
           std::isfinite(build.highMinus6Hz) && std::isfinite(build.crossingErrorPercent) &&
           std::isfinite(build.sumRippleDb);
}

} // namespace calc
