// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/candidates.hpp"

#include "calc/stage_pairs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>

namespace calc {

namespace {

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
    BuildMaker(const DesignRequest& request, const std::function<void(const BuildParts&)>& take)
        : request_(request)
        , take_(take) {}

    void add(double ohms, double farads) {
        if (request_.alignment == Alignment::FortyEightDb) {
            // Each section's pairs aim its stages at the target with the section's own shared
            // part, R of the low pass and C of the high pass, so that both cross near it.
            const double omega = 2 * std::numbers::pi * request_.target.frequencyHz;
            const std::vector<StagePairs>& lows =
                pairs(1 / (omega * ohms), Section::LowPass, request_.series.capacitors, lowPairs_);
            const std::vector<StagePairs>& highs = pairs(1 / (omega * farads), Section::HighPass,
                                                         request_.series.resistors, highPairs_);
            for (const StagePairs& low : lows) {
                for (const StagePairs& high : highs) {
                    take_({ohms, farads, std::nullopt, std::nullopt, low, high});
                }
            }
            return;
        }
        if (request_.alignment != Alignment::TwentyFourDb) {
            take_({ohms, farads, std::nullopt, std::nullopt});
            return;
        }
        const std::vector<DoubledPart>& twoCs = doubled(farads, request_.series.capacitors, cs_);
        const std::vector<DoubledPart>& twoRs = doubled(ohms, request_.series.resistors, rs_);
        for (const DoubledPart& twoC : twoCs) {
            for (const DoubledPart& twoR : twoRs) {
                take_({ohms, farads, twoC, twoR});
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

    using PairChoices = std::map<double, std::vector<StagePairs>>;

    static const std::vector<StagePairs>& pairs(double base, Section section, Series series,
                                                PairChoices& known) {
        const auto found = known.find(base);
        return found != known.end()
                   ? found->second
                   : known.emplace(base, standardPairs(base, section, series)).first->second;
    }

    const DesignRequest& request_;
    const std::function<void(const BuildParts&)>& take_;
    Choices cs_;
    Choices rs_;
    PairChoices lowPairs_;
    PairChoices highPairs_;
};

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
    BuildMaker maker(request, take);
    if (!request.computed) {
        maker.add(target.resistanceOhms, target.capacitanceFarads);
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
