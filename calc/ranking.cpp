// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/ranking.hpp"

#include "calc/candidates.hpp"
#include "calc/nominal_points.hpp"
#include "calc/section_response.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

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

// The values of a section's pairs, 0 where it has none.
std::array<double, 4> pairsKey(const std::optional<StagePairs>& pairs) {
    if (!pairs) {
        return {0, 0, 0, 0};
    }
    return {(*pairs)[0].feedback, (*pairs)[0].ground, (*pairs)[1].feedback, (*pairs)[1].ground};
}

std::tuple<std::array<double, 6>, std::array<double, 4>, std::array<double, 4>>
valuesKey(const BuildParts& b) {
    const auto doubled = [](const std::optional<DoubledPart>& part) {
        return part ? part->value : 0.0;
    };
    const auto madeAs = [](const std::optional<DoubledPart>& part) {
        return part ? double(part->madeAs) : -1.0;
    };
    return {{b.ohms, b.farads, doubled(b.doubleC), madeAs(b.doubleC), doubled(b.doubleR),
             madeAs(b.doubleR)},
            pairsKey(b.lowPairs),
            pairsKey(b.highPairs)};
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

// How far a candidate's part is from the typed value, in decades; 0 when both were typed.
double typedDecades(const Candidate& c, double typed) {
    return typed == 0 ? 0 : std::fabs(std::log10(c.typedBoxPart / typed));
}

// The value typed in the box the parts keep, 0 when both were typed.
double typedValue(const DesignRequest& request) {
    return !request.computed                       ? 0
           : *request.computed == Box::Capacitance ? request.target.resistanceOhms
                                                   : request.target.capacitanceFarads;
}

// The order within a tie of errors. Both ripples are known.
bool tieBefore(const Candidate& a, const Candidate& b, Alignment alignment, double typed) {
    if (a.fit.decadesOutside != b.fit.decadesOutside) {
        return a.fit.decadesOutside < b.fit.decadesOutside;
    }
    if (a.keptTyped != b.keptTyped) {
        return a.keptTyped;
    }
    const double aTyped = typedDecades(a, typed);
    const double bTyped = typedDecades(b, typed);
    if (aTyped != bTyped) {
        return aTyped < bTyped;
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

    // Whether it stopped before the end, having found that the rest cannot rank.
    bool walk(std::vector<Candidate>::iterator from, std::vector<Candidate>::iterator to,
              std::size_t needed) {
        for (auto it = from; it != to; ++it) {
            if (distinctFlat_ >= needed && !tiedErrors(*flat.back(), *it)) {
                return true;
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
        return false;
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
void choose(std::vector<Candidate*>& list, std::size_t count, const DesignRequest& request,
            std::vector<RankedCandidate>& chosen) {
    const Alignment alignment = request.alignment;
    const double typed = typedValue(request);
    for (auto tie = list.begin(); tie != list.end();) {
        const auto end = std::find_if(
            tie, list.end(), [&tie](const Candidate* c) { return !tiedErrors(**tie, *c); });
        std::sort(tie, end, [alignment, typed](const Candidate* a, const Candidate* b) {
            return tieBefore(*a, *b, alignment, typed);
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

// The best `capacity` candidates of those taken, in the order walkedBefore gives. They are
// gathered until twice as many are in, and then weeded down to the best `capacity`, whose worst
// becomes the bar that later ones must not fall behind. A place holds what walkedBefore looks
// at first, so that weeding and sorting move and compare a few numbers, not candidates.
class BestFew {
public:
    explicit BestFew(std::size_t capacity)
        : capacity_(capacity)
        , room_(capacity + std::min(capacity, std::numeric_limits<std::size_t>::max() - capacity)) {
    }

    // Whether a candidate of this fit and error ranks behind `capacity` of those taken.
    bool behind(const RangeFit& fit, double error) const {
        return bar_ && std::pair(fit.partsOutside, std::fabs(error)) > *bar_;
    }

    void take(const Candidate& candidate) {
        if (places_.size() == room_) {
            weed();
        }
        places_.push_back(
            {candidate.fit.partsOutside, std::fabs(candidate.errorPercent), slots_.size()});
        slots_.push_back(candidate);
    }

    // The candidates kept, best first.
    std::vector<Candidate> sorted() && {
        weed();
        std::sort(places_.begin(), places_.end(), Order{slots_});
        std::vector<Candidate> best;
        best.reserve(places_.size());
        for (const Place& place : places_) {
            best.push_back(std::move(slots_[place.slot]));
        }
        return best;
    }

private:
    struct Place {
        int partsOutside;
        double error; // the crossing error's magnitude
        std::size_t slot;
    };

    // Places in walkedBefore's order; its values are looked at only where the rest are equal.
    struct Order {
        const std::vector<Candidate>& slots;
        bool operator()(const Place& a, const Place& b) const {
            if (a.partsOutside != b.partsOutside || a.error != b.error) {
                return std::pair(a.partsOutside, a.error) < std::pair(b.partsOutside, b.error);
            }
            return walkedBefore(slots[a.slot], slots[b.slot]);
        }
    };

    // Down to the best `capacity`, their candidates moved to the first slots.
    void weed() {
        if (places_.size() <= capacity_) {
            return;
        }
        const auto last = places_.begin() + std::ptrdiff_t(capacity_ - 1);
        std::nth_element(places_.begin(), last, places_.end(), Order{slots_});
        bar_ = std::pair(last->partsOutside, last->error);
        places_.resize(capacity_);
        std::vector<Candidate> kept;
        kept.reserve(room_);
        for (Place& place : places_) {
            kept.push_back(std::move(slots_[place.slot]));
            place.slot = kept.size() - 1;
        }
        slots_ = std::move(kept);
    }

    std::size_t capacity_;
    std::size_t room_;
    std::vector<Place> places_;
    std::vector<Candidate> slots_;
    std::optional<std::pair<int, double>> bar_; // the worst kept at the last weeding
};

} // namespace

CandidateSet bestCandidates(const DesignRequest& request, double window, std::size_t capacity) {
    const double target = request.target.frequencyHz;
    const bool resistorTyped = request.computed == Box::Capacitance;
    const double typed = typedValue(request);
    BestFew all(capacity);
    BestFew kept(capacity);
    std::size_t finite = 0;
    // The candidates of one R and C come in a row with each choice of 2C and 2R: what they
    // share is not worked out again.
    NominalPoints points(request.alignment);
    forEachCandidate(request, window, [&](const BuildParts& parts) {
        const auto [low, high] = points.of(parts);
        const double error = errorPercent(low, high, target);
        if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(error)) {
            return;
        }
        ++finite;
        const RangeFit fit = rangeFit(parts);
        const double part = !request.computed ? 0 : resistorTyped ? parts.ohms : parts.farads;
        const bool keeps = part == typed;
        // Most candidates rank behind the best already taken: they are let go unbuilt.
        if (all.behind(fit, error) && (!keeps || kept.behind(fit, error))) {
            return;
        }
        const Candidate candidate{parts, low, high, error, fit, keeps, part, std::nullopt};
        all.take(candidate);
        if (keeps) {
            kept.take(candidate);
        }
    });
    return {std::move(all).sorted(), std::move(kept).sorted(), finite > capacity};
}

std::vector<RankedCandidate> ranked(std::vector<Candidate>& candidates, std::size_t count,
                                    const std::function<bool(const Candidate&)>& wanted,
                                    const DesignRequest& request, bool& exhausted) {
    std::vector<RankedCandidate> chosen;
    exhausted = false;
    for (auto group = candidates.begin(); group != candidates.end() && chosen.size() < count;) {
        const auto end = std::find_if(group, candidates.end(), [&group](const Candidate& c) {
            return c.fit.partsOutside != group->fit.partsOutside;
        });
        GroupWalk walk(request, wanted);
        exhausted = !walk.walk(group, end, count - chosen.size()) && end == candidates.end();
        choose(walk.flat, count, request, chosen);
        choose(walk.rough, count, request, chosen);
        group = end;
    }
    return chosen;
}

} // namespace calc
