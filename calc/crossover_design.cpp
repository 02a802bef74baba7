// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover_design.hpp"

#include "calc/number_text.hpp"
#include "calc/ripple_grid.hpp"
#include "calc/section_response.hpp"
#include "calc/tolerance_spread.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace calc {

namespace {

bool usable(double part) {
    return part > 0 && std::isfinite(part);
}

bool same(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::fabs(b);
}

// Every value of the series from `lowest` to `highest`, rising.
std::vector<double> seriesBetween(double lowest, double highest, Series series) {
    std::vector<double> values;
    const int first = int(std::floor(std::log10(lowest))) - 3;
    const int last = int(std::floor(std::log10(highest))) - 1;
    for (int exponent = first; exponent <= last; ++exponent) {
        for (const int digits : seriesValues(series)) {
            const double value = scaledValue(digits, exponent);
            if (std::isfinite(value) && value >= lowest && value <= highest) {
                values.push_back(value);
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

// The builds of one R and C. The choices of 2C and 2R are worked out once for each value: the
// same few values meet many partners, and finding the nearest standard value is the costly part.
class BuildMaker {
public:
    BuildMaker(const DesignRequest& request, std::vector<BuildParts>& builds)
        : request_(request)
        , builds_(builds) {}

    void add(double ohms, double farads) {
        if (request_.alignment != Alignment::TwentyFourDb) {
            builds_.push_back({ohms, farads, std::nullopt, std::nullopt});
            return;
        }
        const std::vector<DoubledPart>& twoCs = doubled(farads, request_.series.capacitors, cs_);
        const std::vector<DoubledPart>& twoRs = doubled(ohms, request_.series.resistors, rs_);
        for (const DoubledPart& twoC : twoCs) {
            for (const DoubledPart& twoR : twoRs) {
                builds_.push_back({ohms, farads, twoC, twoR});
            }
        }
    }

private:
    using Choices = std::map<double, std::vector<DoubledPart>>;

    static const std::vector<DoubledPart>& doubled(double base, Series series, Choices& known) {
        const auto found = known.find(base);
        return found != known.end() ? found->second
                                    : known.emplace(base, doubledParts(base, series)).first->second;
    }

    const DesignRequest& request_;
    std::vector<BuildParts>& builds_;
    Choices cs_;
    Choices rs_;
};

bool isStandard(double value, Series series) {
    return same(nearestInSeries(value, series), value);
}

// A section's -6 dB point when all its stages are alike, as every nominal build's are: with
// y = x² (a low pass) or 1/x² (a high pass), n stages are down 6 dB where each is down 6/n dB:
// y² + (1/Q² − 2) y + 1 − 4^(1/n) = 0.
std::optional<double> alikeMinus6Hertz(const std::vector<Pole>& poles, Section section) {
    if (std::any_of(poles.begin(), poles.end(), [&poles](const Pole& pole) {
            return pole.hertz != poles.front().hertz || pole.q != poles.front().q;
        })) {
        return std::nullopt;
    }
    const double q = poles.front().q;
    const double b = 2 - 1 / (q * q);
    const double c = std::pow(4.0, 1.0 / double(poles.size())) - 1;
    const double y = (b + std::sqrt(b * b + 4 * c)) / 2;
    const double x = std::sqrt(y);
    return section == Section::LowPass ? poles.front().hertz * x : poles.front().hertz / x;
}

// The range notes of a build, and whether it has none.
bool practicalNotes(const BuildParts& build, std::vector<std::string>* notes) {
    bool inside = true;
    const auto check = [&](const char* name, double value, PracticalRange range, const char* unit) {
        if (value >= range.lowest && value <= range.highest) {
            return;
        }
        inside = false;
        if (notes) {
            const bool below = value < range.lowest;
            notes->push_back(std::string(name) + ' ' + withPrefix(value, unit) + " is " +
                             (below ? "below" : "above") + " the practical " +
                             withPrefix(below ? range.lowest : range.highest, unit));
        }
    };
    check("R", build.ohms, practicalOhms, "Ohms");
    check("C", build.farads, practicalFarads, "F");
    // A pair's halves are R and C themselves.
    if (build.doubleC && build.doubleC->madeAs == DoublePart::Nearest) {
        check("2C", build.doubleC->value, practicalFarads, "F");
    }
    if (build.doubleR && build.doubleR->madeAs == DoublePart::Nearest) {
        check("2R", build.doubleR->value, practicalOhms, "Ohms");
    }
    return inside;
}

// A candidate with the figures that rank it; the ripple, the costliest, only once it is needed.
struct Candidate {
    BuildParts parts;
    double lowMinus6Hz;
    double highMinus6Hz;
    double errorPercent;
    bool practical;
    bool keptTyped;
    std::optional<double> ripple;
};

double errorPercent(double low, double high, double target) {
    const double lowError = (low - target) / target * 100;
    const double highError = (high - target) / target * 100;
    return std::fabs(lowError) >= std::fabs(highError) ? lowError : highError;
}

struct Typed {
    Box box;
    double value;
};

std::optional<Typed> typedPart(const DesignRequest& request) {
    if (!request.computed) {
        return std::nullopt;
    }
    return *request.computed == Box::Resistance
               ? Typed{Box::Capacitance, request.target.capacitanceFarads}
               : Typed{Box::Resistance, request.target.resistanceOhms};
}

bool keepsTyped(const BuildParts& parts, const DesignRequest& request) {
    const std::optional<Typed> typed = typedPart(request);
    return !typed || (typed->box == Box::Resistance ? parts.ohms : parts.farads) == typed->value;
}

std::vector<Candidate> measuredCandidates(const DesignRequest& request) {
    std::vector<Candidate> candidates;
    const double target = request.target.frequencyHz;
    for (const BuildParts& parts : candidateBuilds(request)) {
        const Crossover crossover = crossoverOf(parts, request.alignment);
        const double low = minus6Hertz(crossover.lowPass, Section::LowPass);
        const double high = minus6Hertz(crossover.highPass, Section::HighPass);
        const double error = errorPercent(low, high, target);
        if (std::isfinite(low) && std::isfinite(high) && std::isfinite(error)) {
            candidates.push_back({parts, low, high, error, practicalNotes(parts, nullptr),
                                  keepsTyped(parts, request), std::nullopt});
        }
    }
    // Practical builds first, each group by the size of the crossing error.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) {
                         if (a.practical != b.practical) {
                             return a.practical;
                         }
                         return std::fabs(a.errorPercent) < std::fabs(b.errorPercent);
                     });
    return candidates;
}

// The best `count` of the candidates that `wanted` accepts, in the order of the ranking. The
// candidates come sorted by practicality and error, so within each group the walk can stop once
// enough flat sums are found and the error grows.
std::vector<const Candidate*> best(std::vector<Candidate>& sorted, std::size_t count,
                                   const std::function<bool(const Candidate&)>& wanted,
                                   const DesignRequest& request) {
    std::vector<const Candidate*> chosen;
    const auto groupEnd = [&sorted](std::vector<Candidate>::iterator from) {
        return std::find_if(from, sorted.end(),
                            [from](const Candidate& c) { return c.practical != from->practical; });
    };
    for (auto group = sorted.begin(); group != sorted.end() && chosen.size() < count;) {
        const auto end = groupEnd(group);
        const std::size_t needed = count - chosen.size();
        std::vector<const Candidate*> flat;
        std::vector<const Candidate*> rough;
        for (auto it = group; it != end; ++it) {
            if (flat.size() >= needed &&
                std::fabs(it->errorPercent) > std::fabs(flat.back()->errorPercent)) {
                break;
            }
            if (!wanted(*it)) {
                continue;
            }
            if (!it->ripple) {
                it->ripple = sumRippleDb(crossoverOf(it->parts, request.alignment),
                                         request.alignment, request.target.frequencyHz);
            }
            if (std::isfinite(*it->ripple)) {
                (*it->ripple <= flatSumDb ? flat : rough).push_back(&*it);
            }
        }
        for (std::vector<const Candidate*>* list : {&flat, &rough}) {
            std::stable_sort(
                list->begin(), list->end(), [](const Candidate* a, const Candidate* b) {
                    const double aError = std::fabs(a->errorPercent);
                    const double bError = std::fabs(b->errorPercent);
                    return aError != bError ? aError < bError : *a->ripple < *b->ripple;
                });
            for (const Candidate* candidate : *list) {
                if (chosen.size() < count) {
                    chosen.push_back(candidate);
                }
            }
        }
        group = end;
    }
    return chosen;
}

CrossoverBuild measured(const BuildParts& parts, Alignment alignment, double targetHertz) {
    CrossoverBuild build{parts, {}, {}, 0, 0, 0, 0, false, false, {}, std::nullopt};
    const Crossover crossover = crossoverOf(parts, alignment);
    for (const Stage& stage : crossover.lowPass) {
        build.qLow.push_back(quality(stage, Section::LowPass));
    }
    for (const Stage& stage : crossover.highPass) {
        build.qHigh.push_back(quality(stage, Section::HighPass));
    }
    build.lowMinus6Hz = minus6Hertz(crossover.lowPass, Section::LowPass);
    build.highMinus6Hz = minus6Hertz(crossover.highPass, Section::HighPass);
    build.crossingErrorPercent = errorPercent(build.lowMinus6Hz, build.highMinus6Hz, targetHertz);
    build.sumRippleDb = sumRippleDb(crossover, alignment, targetHertz);
    build.practical = practicalNotes(parts, &build.notes);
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

std::string seriesNote(double value, const char* unit, Series series) {
    return withPrefix(value, unit) + " is not an " + std::string(seriesName(series)) + " value";
}

// What the whole design needs said, and whether every typed part is standard.
bool designNotes(const DesignRequest& request, std::vector<std::string>& notes) {
    const Quantities& target = request.target;
    const bool resistorTyped = request.computed != Box::Resistance;
    const bool capacitorTyped = request.computed != Box::Capacitance;
    bool standard = true;
    if (resistorTyped && !isStandard(target.resistanceOhms, request.series.resistors)) {
        notes.push_back(seriesNote(target.resistanceOhms, "Ohms", request.series.resistors));
        standard = false;
    }
    if (capacitorTyped && !isStandard(target.capacitanceFarads, request.series.capacitors)) {
        notes.push_back(seriesNote(target.capacitanceFarads, "F", request.series.capacitors));
        standard = false;
    }
    if (highPassInverted(request.alignment)) {
        notes.push_back("The high pass is wired inverted: in phase, a 12 dB/octave pair cancels "
                        "at the crossover.");
    }
    return standard;
}

std::string keptNote(const DesignRequest& request) {
    const Typed typed = *typedPart(request);
    return "keeps the typed " +
           withPrefix(typed.value, typed.box == Box::Resistance ? "Ohms" : "F");
}

} // namespace

Crossover crossoverOf(const BuildParts& build, Alignment alignment) {
    const double twoC = build.doubleC ? build.doubleC->value : 2 * build.farads;
    const double twoR = build.doubleR ? build.doubleR->value : 2 * build.ohms;
    return {stages(build.ohms, build.farads, twoC, alignment, Section::LowPass),
            stages(build.ohms, build.farads, twoR, alignment, Section::HighPass)};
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
    double start = 0;
    for (const Pole& pole : poles) {
        start += std::log(pole.hertz) / double(poles.size());
    }
    // A bracket around the root, widened an octave at a time.
    double low = start;
    double high = start;
    double hLow = h(low);
    while (hLow > 0 && low > start - 200) {
        low -= std::log(2.0);
        hLow = h(low);
    }
    double hHigh = h(high);
    while (hHigh < 0 && high < start + 200) {
        high += std::log(2.0);
        hHigh = h(high);
    }
    if (!(hLow <= 0 && hHigh >= 0)) {
        return NAN;
    }
    int side = 0;
    double t = low;
    for (int i = 0; i < 200 && high - low > 1e-14 * (1 + std::fabs(t)); ++i) {
        t = hHigh == hLow ? (low + high) / 2 : (low * hHigh - high * hLow) / (hHigh - hLow);
        const double at = h(t);
        if (at == 0) {
            return std::exp(t);
        }
        if (at < 0) {
            low = t;
            hLow = at;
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

std::vector<BuildParts> candidateBuilds(const DesignRequest& request) {
    const Quantities& target = request.target;
    std::vector<BuildParts> builds;
    if (!usable(target.resistanceOhms) || !usable(target.capacitanceFarads)) {
        return builds;
    }
    BuildMaker maker(request, builds);
    if (!request.computed) {
        maker.add(target.resistanceOhms, target.capacitanceFarads);
        return builds;
    }
    const bool snapResistor = *request.computed == Box::Resistance;
    const Series typedSeries = snapResistor ? request.series.capacitors : request.series.resistors;
    const Series otherSeries = snapResistor ? request.series.resistors : request.series.capacitors;
    const double typed = snapResistor ? target.capacitanceFarads : target.resistanceOhms;
    const double other = snapResistor ? target.resistanceOhms : target.capacitanceFarads;
    std::vector<double> typedChoices{typed};
    for (const double value :
         seriesBetween(typed / std::sqrt(10.0), typed * std::sqrt(10.0), typedSeries)) {
        if (!same(value, typed)) {
            typedChoices.push_back(value);
        }
    }
    for (const double choice : typedChoices) {
        // R × C is what sets the frequency.
        const double exact = other * (typed / choice);
        if (!usable(exact)) {
            continue;
        }
        for (const double value : seriesBetween(exact / 10, exact * 10, otherSeries)) {
            maker.add(snapResistor ? value : choice, snapResistor ? choice : value);
        }
    }
    // The same four values reached twice are one build.
    const auto key = [](const BuildParts& b) {
        return std::array{b.ohms, b.farads, b.doubleC ? b.doubleC->value : 0,
                          b.doubleR ? b.doubleR->value : 0};
    };
    std::sort(builds.begin(), builds.end(),
              [&key](const BuildParts& a, const BuildParts& b) { return key(a) < key(b); });
    builds.erase(
        std::unique(builds.begin(), builds.end(),
                    [&key](const BuildParts& a, const BuildParts& b) { return key(a) == key(b); }),
        builds.end());
    return builds;
}

Result<Design> designCrossovers(const DesignRequest& request) {
    const Quantities& target = request.target;
    // The typed part is named first.
    const Box first = request.computed == Box::Resistance ? Box::Capacitance : Box::Resistance;
    const Box second = first == Box::Resistance ? Box::Capacitance : Box::Resistance;
    for (const Box box : {first, second}) {
        if (!usable(box == Box::Resistance ? target.resistanceOhms : target.capacitanceFarads)) {
            return Failure{FailureKind::NotBuildable, box};
        }
    }
    std::vector<Candidate> candidates = measuredCandidates(request);
    const auto any = [](const Candidate&) { return true; };
    std::vector<const Candidate*> chosen = best(candidates, request.count, any, request);
    if (std::none_of(chosen.begin(), chosen.end(),
                     [](const Candidate* c) { return c->keptTyped; })) {
        const auto kept = [](const Candidate& c) { return c.keptTyped; };
        for (const Candidate* candidate : best(candidates, 1, kept, request)) {
            chosen.push_back(candidate);
        }
    }
    Design design{request, {}, {}, true};
    for (const Candidate* candidate : chosen) {
        CrossoverBuild build = measured(candidate->parts, request.alignment, target.frequencyHz);
        if (!finite(build)) {
            continue;
        }
        build.keptTyped = candidate->keptTyped;
        if (build.keptTyped && request.computed) {
            build.notes.push_back(keptNote(request));
        }
        design.builds.push_back(std::move(build));
    }
    if (design.builds.empty()) {
        return Failure{FailureKind::ResultOutOfRange, request.computed.value_or(Box::Frequency)};
    }
    design.typedStandard = designNotes(request, design.notes);
    if (request.tolerances) {
        addSpread(design, *request.tolerances, {});
    }
    return design;
}

Result<CrossoverBuild> exactCrossover(const Quantities& target, Alignment alignment) {
    if (!usable(target.resistanceOhms)) {
        return Failure{FailureKind::NotBuildable, Box::Resistance};
    }
    if (!usable(target.capacitanceFarads)) {
        return Failure{FailureKind::NotBuildable, Box::Capacitance};
    }
    const bool doubled = alignment == Alignment::TwentyFourDb;
    const auto pair = [doubled](double value) {
        return doubled ? std::optional(DoubledPart{2 * value, DoublePart::Pair}) : std::nullopt;
    };
    CrossoverBuild build = measured({target.resistanceOhms, target.capacitanceFarads,
                                     pair(target.capacitanceFarads), pair(target.resistanceOhms)},
                                    alignment, target.frequencyHz);
    if (!finite(build)) {
        return Failure{FailureKind::ResultOutOfRange, Box::Frequency};
    }
    return build;
}

} // namespace calc
