// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/candidates.hpp"

#include "calc/stage_pairs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>

namespace calc {

namespace {

// The ways to make a doubled part: the nearest standard value, and a pair unless the double is
// itself a standard value.
struct DoubledChoices {
    std::array<DoubledPart, 2> ways;
    std::size_t count;
};

DoubledChoices doubledParts(double base, Series series) {
    const double nearest = nearestInSeries(2 * base, series);
    if (nearest == 2 * base) {
        return {{DoubledPart{nearest, DoublePart::Nearest}}, 1};
    }
    return {{DoubledPart{nearest, DoublePart::Nearest}, DoubledPart{2 * base, DoublePart::Pair}},
            2};
}

// The pairs of each section's stages at 48 dB/octave, aimed at the target with the section's
// own shared part, R of the low pass and C of the high pass, so that both cross near it. They are
// worked out once for each value: the same few values meet many partners.
class PairMaker {
public:
    explicit PairMaker(const DesignRequest& request)
        : request_(request)
        , omega_(2 * std::numbers::pi * request.target.frequencyHz) {}

    void take(double ohms, double farads, const std::function<void(const BuildParts&)>& take) {
        const std::vector<StagePairs>& lows =
            pairs(1 / (omega_ * ohms), Section::LowPass, request_.series.capacitors, lowPairs_);
        const std::vector<StagePairs>& highs =
            pairs(1 / (omega_ * farads), Section::HighPass, request_.series.resistors, highPairs_);
        for (const StagePairs& low : lows) {
            for (const StagePairs& high : highs) {
                take({ohms, farads, std::nullopt, std::nullopt, low, high});
            }
        }
    }

private:
    using Choices = std::map<double, std::vector<StagePairs>>;

    static const std::vector<StagePairs>& pairs(double base, Section section, Series series,
                                                Choices& known) {
        const auto found = known.find(base);
        return found != known.end()
                   ? found->second
                   : known.emplace(base, standardPairs(base, section, series)).first->second;
    }

    const DesignRequest& request_;
    double omega_;
    Choices lowPairs_;
    Choices highPairs_;
};

// A value of the series with its ways to be doubled; the ways only where they are used.
struct SeriesPart {
    double value;
    DoubledChoices doubled;
};

std::vector<SeriesPart> partsBetween(double lowest, double highest, Series series, bool doubled) {
    std::vector<SeriesPart> parts;
    for (const double value : seriesBetween(lowest, highest, series)) {
        parts.push_back({value, doubled ? doubledParts(value, series) : DoubledChoices{{}, 0}});
    }
    return parts;
}

// Hands on the builds of one R and C: at 24 dB/octave one for each choice of 2C and 2R.
void takeBuilds(double ohms, const DoubledChoices& twoRs, double farads,
                const DoubledChoices& twoCs, bool doubled,
                const std::function<void(const BuildParts&)>& take) {
    if (!doubled) {
        take({ohms, farads, std::nullopt, std::nullopt});
        return;
    }
    for (std::size_t c = 0; c < twoCs.count; ++c) {
        for (std::size_t r = 0; r < twoRs.count; ++r) {
            take({ohms, farads, twoCs.ways[c], twoRs.ways[r]});
        }
    }
}

} // namespace

bool usable(double part) {
    return part > 0 && std::isfinite(part);
}

bool same(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::fabs(b);
}

std::vector<double> seriesBetween(double lowest, double highest, Series series) {
    std::vector<double> values;
    const int first = int(std::floor(std::log10(lowest))) - 3;
    const int last = int(std::floor(std::log10(highest))) - 1;
    for (int exponent = first; exponent <= last; ++exponent) {
        // As scaledValue works it out, with the power of ten found once for the decade.
        const double power = std::pow(10.0, std::abs(exponent));
        for (const int digits : seriesValues(series)) {
            const double value = exponent >= 0 ? digits * power : digits / power;
            if (std::isfinite(value) && value >= lowest && value <= highest) {
                values.push_back(value);
            }
        }
    }
    return values;
}

void forEachCandidate(const DesignRequest& request, double window,
                      const std::function<void(const BuildParts&)>& take) {
    const Quantities& target = request.target;
    if (!usable(target.resistanceOhms) || !usable(target.capacitanceFarads)) {
        return;
    }
    const bool doubled = request.alignment == Alignment::TwentyFourDb;
    const bool paired = request.alignment == Alignment::FortyEightDb;
    PairMaker pairs(request);
    if (!request.computed) {
        const double ohms = target.resistanceOhms;
        const double farads = target.capacitanceFarads;
        const DoubledChoices none{{}, 0};
        if (paired) {
            pairs.take(ohms, farads, take);
        } else {
            takeBuilds(ohms, doubled ? doubledParts(ohms, request.series.resistors) : none, farads,
                       doubled ? doubledParts(farads, request.series.capacitors) : none, doubled,
                       take);
        }
        return;
    }
    const bool snapResistor = *request.computed == Box::Resistance;
    const Series typedSeries = snapResistor ? request.series.capacitors : request.series.resistors;
    const Series otherSeries = snapResistor ? request.series.resistors : request.series.capacitors;
    const double typed = snapResistor ? target.capacitanceFarads : target.resistanceOhms;
    const double other = snapResistor ? target.resistanceOhms : target.capacitanceFarads;
    std::vector<double> typedChoices{typed};
    for (const double value : seriesBetween(typed / window, typed * window, typedSeries)) {
        if (!same(value, typed)) {
            typedChoices.push_back(value);
        }
    }
    // R × C is what sets the frequency: each choice meets the other part's values within a
    // factor 10 of its exact partner. The values of all those ranges, with their doubled parts,
    // are listed once; each range is a stretch of that list, the same values in the same order.
    const auto exactOf = [&](double choice) { return other * (typed / choice); };
    double lowest = INFINITY;
    double highest = -INFINITY;
    for (const double choice : typedChoices) {
        const double exact = exactOf(choice);
        if (usable(exact)) {
            lowest = std::min(lowest, exact / 10);
            highest = std::max(highest, exact * 10);
        }
    }
    if (!(lowest <= highest)) {
        return;
    }
    const std::vector<SeriesPart> others = partsBetween(lowest, highest, otherSeries, doubled);
    for (const double choice : typedChoices) {
        const double exact = exactOf(choice);
        if (!usable(exact)) {
            continue;
        }
        const DoubledChoices choiceDoubled =
            doubled ? doubledParts(choice, typedSeries) : DoubledChoices{{}, 0};
        const double from = exact / 10;
        const double to = exact * 10;
        auto it = std::partition_point(others.begin(), others.end(),
                                       [from](const SeriesPart& p) { return !(p.value >= from); });
        for (; it != others.end() && it->value <= to; ++it) {
            if (paired) {
                pairs.take(snapResistor ? it->value : choice, snapResistor ? choice : it->value,
                           take);
            } else if (snapResistor) {
                takeBuilds(it->value, it->doubled, choice, choiceDoubled, doubled, take);
            } else {
                takeBuilds(choice, choiceDoubled, it->value, it->doubled, doubled, take);
            }
        }
    }
}

std::vector<BuildParts> candidateBuilds(const DesignRequest& request, double window) {
    std::vector<BuildParts> builds;
    forEachCandidate(request, window, [&builds](const BuildParts& b) { builds.push_back(b); });
    // The same values reached twice are one build.
    const auto key = [](const BuildParts& b) {
        const auto pairs = [](const std::optional<StagePairs>& p) {
            return p ? std::array{(*p)[0].feedback, (*p)[0].ground, (*p)[1].feedback,
                                  (*p)[1].ground}
                     : std::array{0.0, 0.0, 0.0, 0.0};
        };
        return std::tuple{b.ohms,
                          b.farads,
                          b.doubleC ? b.doubleC->value : 0,
                          b.doubleR ? b.doubleR->value : 0,
                          pairs(b.lowPairs),
                          pairs(b.highPairs)};
    };
    std::sort(builds.begin(), builds.end(),
              [&key](const BuildParts& a, const BuildParts& b) { return key(a) < key(b); });
    builds.erase(
        std::unique(builds.begin(), builds.end(),
                    [&key](const BuildParts& a, const BuildParts& b) { return key(a) == key(b); }),
        builds.end());
    return builds;
}

} // namespace calc
