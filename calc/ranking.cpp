// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ranking.hpp"

#include "calc/section_response.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace calc {

namespace {

// Figures closer than this are the same up to rounding: relative for errors, in dB for ripples.
constexpr double tieFraction = 1e-9;
constexpr double tieRippleDb = 1e-9;

bool tiedErrors(const Candidate& a, const Candidate& b) {
    const double x = std::fabs(a.errorPercent);
    const double y = std::fabs(b.errorPercent);
    return std::fabs(x - y) <= tieFraction * std::max(x, y);
}

std::array<double, 6> valuesKey(const BuildParts& b) {
    const auto doubled = [](const std::optional<DoubledPart>& part) {
        return part ? part->value : 0.0;
    };
    const auto madeAs = [](const std::optional<DoubledPart>& part) {
        return part ? double(part->madeAs) : -1.0;
    };
    return {b.ohms,           b.farads, doubled(b.doubleC), madeAs(b.doubleC), doubled(b.doubleR),
            madeAs(b.doubleR)};
}

// Fewer parts outside the ranges, then the smaller error; the values only make the order total.
bool walkedBefore(const Candidate& a, const Candidate& b) {
    if (a.fit.partsOutside != b.fit.partsOutside) {
        return a.fit.partsOutside < b.fit.partsOutside;
    }
    const double x = std::fabs(a.errorPercent);
    const double y = std::fabs(b.errorPercent);
    return x != y ? x < y : valuesKey(a.parts) < valuesKey(b.parts);
}

double offCentreDecades(double ohms) {
    return std::fabs(std::log10(ohms / std::sqrt(practicalOhms.lowest * practicalOhms.highest)));
}

// The order within a tie of errors. Both ripples are known.
bool tieBefore(const Candidate& a, const Candidate& b, Alignment alignment) {
    if (a.fit.decadesOutside != b.fit.decadesOutside) {
        return a.fit.decadesOutside < b.fit.decadesOutside;
    }
    if (a.keptTyped != b.keptTyped) {
        return a.keptTyped;
    }
    if (a.typedDecades != b.typedDecades) {
        return a.typedDecades < b.typedDecades;
    }
    if (std::fabs(*a.ripple - *b.ripple) > tieRippleDb) {
        return *a.ripple < *b.ripple;
    }
    const int aParts = partCount(a.parts, alignment);
    const int bParts = partCount(b.parts, alignment);
    if (aParts != bParts) {
        return aParts < bParts;
    }
    const double aCentre = offCentreDecades(a.parts.ohms);
    const double bCentre = offCentreDecades(b.parts.ohms);
    if (aCentre != bCentre) {
        return aCentre < bCentre;
    }
    return valuesKey(a.parts) < valuesKey(b.parts);
}

bool samePoles(const std::vector<Pole>& a, const std::vector<Pole>& b) {
    const auto near = [](double x, double y) {
        return std::fabs(x - y) <= tieFraction * std::fabs(y);
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&near](const Pole& p, const Pole& q) {
               return near(p.hertz, q.hertz) && near(p.q, q.q);
           });
}

// Whether two builds have the same low and high pass, up to rounding.
bool sameTransfer(const BuildParts& a, const BuildParts& b, Alignment alignment) {
    const Crossover x = crossoverOf(a, alignment);
    const Crossover y = crossoverOf(b, alignment);
    return samePoles(polesOf(x.lowPass, Section::LowPass), polesOf(y.lowPass, Section::LowPass)) &&
           samePoles(polesOf(x.highPass, Section::HighPass),
                     polesOf(y.highPass, Section::HighPass));
}

// Walks one group of candidates in error order into flat and rough sums, until `needed`
// transfer functions are flat and the error has left their last tie.
class GroupWalk {
public:
    GroupWalk(const DesignRequest& request, const std::function<bool(const Candidate&)>& wanted)
        : request_(request)
        , wanted_(wanted) {}

    void walk(std::vector<Candidate>::iterator from, std::vector<Candidate>::iterator to,
              std::size_t needed) {
        for (auto it = from; it != to; ++it) {
            if (distinctFlat_ >= needed && !tiedErrors(*flat.back(), *it)) {
                break;
            }
            if (!wanted_(*it)) {
                continue;
            }
            if (!it->ripple) {
                it->ripple = sumRippleDb(crossoverOf(it->parts, request_.alignment),
                                         request_.alignment, request_.target.frequencyHz);
            }
            if (!std::isfinite(*it->ripple)) {
                continue;
            }
            if (*it->ripple > flatSumDb) {
                rough.push_back(&*it);
                continue;
            }
            distinctFlat_ += newTransfer(*it) ? 1 : 0;
            flat.push_back(&*it);
        }
    }

    std::vector<Candidate*> flat;
    std::vector<Candidate*> rough;

private:
    // Against the flat ones of the same error: only they can share its transfer function.
    bool newTransfer(const Candidate& candidate) const {
        for (auto it = flat.rbegin(); it != flat.rend() && tiedErrors(**it, candidate); ++it) {
            if (sameTransfer((*it)->parts, candidate.parts, request_.alignment)) {
                return false;
            }
        }
        return true;
    }

    const DesignRequest& request_;
    const std::function<bool(const Candidate&)>& wanted_;
    std::size_t distinctFlat_ = 0;
};

// Orders each tie of errors in `list`, then lists each transfer function once in `chosen`.
void choose(std::vector<Candidate*>& list, std::size_t count, Alignment alignment,
            std::vector<RankedCandidate>& chosen) {
    for (auto tie = list.begin(); tie != list.end();) {
        const auto end = std::find_if(
            tie, list.end(), [&tie](const Candidate* c) { return !tiedErrors(**tie, *c); });
        std::sort(tie, end, [alignment](const Candidate* a, const Candidate* b) {
            return tieBefore(*a, *b, alignment);
        });
        const std::size_t tieStart = chosen.size();
        for (auto it = tie; it != end; ++it) {
            const auto shared =
                std::find_if(chosen.begin() + std::ptrdiff_t(tieStart), chosen.end(),
                             [&](const RankedCandidate& r) {
                                 return sameTransfer(r.best->parts, (*it)->parts, alignment);
                             });
            if (shared != chosen.end()) {
                shared->alternatives.push_back(*it);
            } else if (chosen.size() < count) {
                chosen.push_back({*it, {}});
            }
        }
        tie = end;
    }
}

} // namespace

std::vector<Candidate> measuredCandidates(const DesignRequest& request,
                                          const std::vector<BuildParts>& builds) {
    std::vector<Candidate> candidates;
    const double target = request.target.frequencyHz;
    const std::optional<Box> typedBox =
        request.computed ? std::optional(*request.computed == Box::Resistance ? Box::Capacitance
                                                                              : Box::Resistance)
                         : std::nullopt;
    for (const BuildParts& parts : builds) {
        const Crossover crossover = crossoverOf(parts, request.alignment);
        const double low = minus6Hertz(crossover.lowPass, Section::LowPass);
        const double high = minus6Hertz(crossover.highPass, Section::HighPass);
        const double error = errorPercent(low, high, target);
        if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(error)) {
            continue;
        }
        double typedDecades = 0;
        bool kept = true;
        if (typedBox) {
            const bool resistor = *typedBox == Box::Resistance;
            const double typed =
                resistor ? request.target.resistanceOhms : request.target.capacitanceFarads;
            const double part = resistor ? parts.ohms : parts.farads;
            kept = part == typed;
            typedDecades = std::fabs(std::log10(part / typed));
        }
        candidates.push_back(
            {parts, low, high, error, rangeFit(parts), kept, typedDecades, std::nullopt});
    }
    std::sort(candidates.begin(), candidates.end(), walkedBefore);
    return candidates;
}

std::vector<RankedCandidate> ranked(std::vector<Candidate>& candidates, std::size_t count,
                                    const std::function<bool(const Candidate&)>& wanted,
                                    const DesignRequest& request) {
    std::vector<RankedCandidate> chosen;
    for (auto group = candidates.begin(); group != candidates.end() && chosen.size() < count;) {
        const auto end = std::find_if(group, candidates.end(), [&group](const Candidate& c) {
            return c.fit.partsOutside != group->fit.partsOutside;
        });
        GroupWalk walk(request, wanted);
        walk.walk(group, end, count - chosen.size());
        choose(walk.flat, count, request.alignment, chosen);
        choose(walk.rough, count, request.alignment, chosen);
        group = end;
    }
    return chosen;
}

} // namespace calc
