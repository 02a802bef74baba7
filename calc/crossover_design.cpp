// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover_design.hpp"

#include "calc/candidates.hpp"
#include "calc/ranking.hpp"
#include "calc/section_response.hpp"
#include "calc/tolerance_spread.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace calc {

namespace {

bool isStandard(double value, Series series) {
    return same(nearestInSeries(value, series), value);
}

// The one part the user typed while the other is taken from its series: which part it is, and its
// value in ohms or farads.
struct Typed {
    Box box;
    double value;
};

std::optional<Typed> typedPart(const DesignRequest& request) {
    // With nothing computed, R and C were both typed, so there is no single preference to name.
    if (!request.computed) {
        return std::nullopt;
    }
    return *request.computed == Box::Resistance
               ? Typed{Box::Capacitance, request.target.capacitanceFarads}
               : Typed{Box::Resistance, request.target.resistanceOhms};
}

PartRole roleOf(Box box) {
    return box == Box::Resistance ? PartRole::R : PartRole::C;
}

// What the whole design needs said, and whether every typed part is standard.
bool designNotes(const DesignRequest& request, std::vector<Note>& notes) {
    const Quantities& target = request.target;
    const bool resistorTyped = request.computed != Box::Resistance;
    const bool capacitorTyped = request.computed != Box::Capacitance;
    bool standard = true;
    if (resistorTyped && !isStandard(target.resistanceOhms, request.series.resistors)) {
        notes.push_back({NoteKind::NotInSeries, PartRole::R, target.resistanceOhms, 0, 0,
                         request.series.resistors});
        standard = false;
    }
    if (capacitorTyped && !isStandard(target.capacitanceFarads, request.series.capacitors)) {
        notes.push_back({NoteKind::NotInSeries, PartRole::C, target.capacitanceFarads, 0, 0,
                         request.series.capacitors});
        standard = false;
    }
    if (highPassInverted(request.alignment)) {
        notes.push_back({NoteKind::HighPassInverted, PartRole::R, 0, 0, 0, std::nullopt});
    }
    return standard;
}

bool anyPractical(const CandidateSet& set) {
    return !set.all.empty() && set.all.front().fit.partsOutside == 0;
}

// How far the search may widen, as a factor either side of the typed part: a typed part further
// off than this is a mistake the notes show better than a search across many decades would.
constexpr double widestWindow = 1e4;

// How many of the best candidates are kept while they stream by: enough for every tie the
// ranking meets in practice, and far fewer than the hundreds of thousands of E192.
constexpr std::size_t keptCandidates = 1024;

// The window around the typed part that reaches the values where R and C can both be practical,
// with a little room beyond; nothing when no typed value makes both practical.
std::optional<double> reachingWindow(const DesignRequest& request, const Typed& typed) {
    const bool resistor = typed.box == Box::Resistance;
    const PracticalRange own = resistor ? practicalOhms : practicalFarads;
    const PracticalRange other = resistor ? practicalFarads : practicalOhms;
    const double product = request.target.resistanceOhms * request.target.capacitanceFarads;
    const double lowest = std::max(own.lowest, product / other.highest);
    const double highest = std::min(own.highest, product / other.lowest);
    if (!(lowest <= highest)) {
        return std::nullopt;
    }
    const double reach = typed.value < lowest ? lowest / typed.value : typed.value / highest;
    return reach * typedWindow;
}

// The best candidates near the typed part; when none is practical, those of a window widened
// to reach practical values, with a note.
CandidateSet searched(const DesignRequest& request, std::vector<Note>& notes,
                      std::size_t capacity) {
    CandidateSet candidates = bestCandidates(request, typedWindow, capacity);
    const std::optional<Typed> typed = typedPart(request);
    if (!typed || anyPractical(candidates)) {
        return candidates;
    }
    const std::optional<double> window = reachingWindow(request, *typed);
    if (!window || !(*window > typedWindow) || !(*window <= widestWindow)) {
        return candidates;
    }
    CandidateSet wider = bestCandidates(request, *window, capacity);
    if (!anyPractical(wider)) {
        return candidates;
    }
    notes.push_back({NoteKind::SearchWidened, roleOf(typed->box), typed->value,
                     typed->value / *window, typed->value * *window, std::nullopt});
    return wider;
}

// The listed candidates: the best `count`, and the best keeping the typed part when none of
// them does. Over the best few candidates where they settle the ranking, otherwise over all.
std::vector<RankedCandidate> chosenCandidates(const DesignRequest& request,
                                              std::vector<Note>& notes, CandidateSet& set) {
    for (const std::size_t capacity : {keptCandidates, std::numeric_limits<std::size_t>::max()}) {
        std::vector<Note> found;
        set = searched(request, found, capacity);
        bool exhausted = false;
        const auto any = [](const Candidate&) { return true; };
        std::vector<RankedCandidate> chosen =
            ranked(set.all, request.count, any, request, exhausted);
        bool keptExhausted = false;
        if (std::none_of(chosen.begin(), chosen.end(),
                         [](const RankedCandidate& c) { return c.best->keptTyped; })) {
            const auto kept = [](const Candidate& c) { return c.keptTyped; };
            for (const RankedCandidate& candidate :
                 ranked(set.kept, 1, kept, request, keptExhausted)) {
                chosen.push_back(candidate);
            }
        }
        if (!set.truncated || !(exhausted || keptExhausted)) {
            notes.insert(notes.end(), found.begin(), found.end());
            return chosen;
        }
    }
    return {};
}

// Every candidate's R × C lies within a factor 100 of the target's. Where 2 pi times it is
// beyond the range of a double there, no stage has a finite f0; the search would only find that
// out slowly, on numbers below the normal range.
bool beyondEverySeries(const Quantities& target) {
    const double product = 2 * std::numbers::pi * target.resistanceOhms * target.capacitanceFarads;
    return !(product / 100 < std::numeric_limits<double>::max()) ||
           !(product * 100 > 1 / std::numeric_limits<double>::max());
}

} // namespace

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
    const Failure outOfRange{FailureKind::ResultOutOfRange,
                             request.computed.value_or(Box::Frequency)};
    if (beyondEverySeries(target)) {
        return outOfRange;
    }
    Design design{request, {}, {}, true};
    design.typedStandard = designNotes(request, design.notes);
    CandidateSet set;
    const std::vector<RankedCandidate> chosen = chosenCandidates(request, design.notes, set);
    const std::optional<Typed> typed = typedPart(request);
    for (const RankedCandidate& candidate : chosen) {
        // The ranking has worked out the ripple of every build it chose.
        CrossoverBuild build = measured(candidate.best->parts, request.alignment,
                                        target.frequencyHz, candidate.best->ripple.value());
        if (!finite(build)) {
            continue;
        }
        build.keptTyped = candidate.best->keptTyped;
        if (build.keptTyped && typed) {
            build.notes.push_back(
                {NoteKind::KeepsTyped, roleOf(typed->box), typed->value, 0, 0, std::nullopt});
        }
        for (const Candidate* other : candidate.alternatives) {
            build.alternatives.push_back(other->parts);
        }
        design.builds.push_back(std::move(build));
    }
    if (design.builds.empty()) {
        return outOfRange;
    }
    if (request.tolerances) {
        addSpread(design, *request.tolerances);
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
