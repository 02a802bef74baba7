// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_request.hpp"

#include "calc/request.hpp"

#include <cmath>

namespace calc {

namespace {

// Checks what a builder typed and turns it into the request a board is built from. boardRequest
// first runs issueOf, which stops at the first problem; the code after it indexes the lists
// without further tests because their counts are then known to fit. For each point the missing
// part is worked out from the typed one and becomes a design request. A problem travels as a
// BoardIssue with a number, which message() puts into words.
bool positive(double value) {
    return std::isfinite(value) && value > 0;
}

// The exact part that sets a point's frequency with the typed one: 1 / (k f typed), as the
// section formulas give it: k = 2 pi, times sqrt(2) at 24 dB/octave.
Quantities exactQuantities(double hertz, const TypedPart& typed, Alignment alignment) {
    // With 10 kOhms typed at 1000 Hz, the capacitance is 1 / (2 pi * 1000 * 10000), about 15.9 nF,
    // at 12 dB/octave, and about 11.3 nF at 24.
    const double k =
        alignment == Alignment::TwentyFourDb ? 2 * storedPi * storedRootOfTwo : 2 * storedPi;
    const double other = 1 / (k * hertz * typed.value);
    return typed.box == Box::Resistance ? Quantities{hertz, typed.value, other}
                                        : Quantities{hertz, other, typed.value};
}

// Besides reporting, this settles the number of points, on which the later checks of alignments
// and levels depend.
std::optional<BoardIssue> pointsIssue(const BoardInputs& inputs) {
    const std::vector<double>& points = inputs.pointsHertz;
    if (points.empty()) {
        return BoardIssue{BoardProblem::NoPoints};
    }
    if (points.size() > maxBoardPoints) {
        return BoardIssue{BoardProblem::TooManyPoints, int(points.size())};
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!positive(points[i])) {
            return BoardIssue{BoardProblem::PointNotPositive, int(i + 1)};
        }
        // Equal points are refused too: 300 and 300 Hz give an issue for point 2, the later of the
        // pair.
        if (i > 0 && !(points[i] > points[i - 1])) {
            return BoardIssue{BoardProblem::PointsNotIncreasing, int(i + 1)};
        }
    }
    return std::nullopt;
}

std::optional<BoardIssue> bandsIssue(const BoardInputs& inputs) {
    const std::size_t bands = inputs.pointsHertz.size() + 1;
    // An empty list is allowed and stands for 0 dB in every band; otherwise two points need three
    // levels.
    if (!inputs.levelsDb.empty() && inputs.levelsDb.size() != bands) {
        return BoardIssue{BoardProblem::LevelCount, int(inputs.levelsDb.size())};
    }
    for (std::size_t i = 0; i < inputs.levelsDb.size(); ++i) {
        const double level = inputs.levelsDb[i];
        // Put as a negated range so that a NaN, for which every comparison is false, is refused as
        // well.
        if (!(level <= 0 && level >= lowestLevelDb)) {
            return BoardIssue{BoardProblem::LevelOutOfRange, int(i + 1)};
        }
    }
    for (const int band : inputs.invertedBands) {
        // The test below 1 is needed on its own, as a 0 would pass the unsigned comparison. A band
        // listed twice is accepted and still inverted once, since boardRequest only sets a flag.
        if (band < 1 || std::size_t(band) > bands) {
            return BoardIssue{BoardProblem::NoSuchBand, band};
        }
    }
    return std::nullopt;
}

std::optional<BoardIssue> issueOf(const BoardInputs& inputs) {
    if (auto issue = pointsIssue(inputs)) {
        return issue;
    }
    const std::size_t alignments = inputs.alignments.size();
    // An empty list is refused here as well, so a single entry or one for each point can be relied
    // on later.
    if (alignments != 1 && alignments != inputs.pointsHertz.size()) {
        return BoardIssue{BoardProblem::AlignmentCount, int(alignments)};
    }
    if (auto issue = bandsIssue(inputs)) {
        return issue;
    }
    // The crossover points already fix the frequencies, so the typed part has to be one of the
    // other two quantities.
    if (inputs.typed.box == Box::Frequency) {
        return BoardIssue{BoardProblem::TypedNotResistanceOrCapacitance};
    }
    if (!positive(inputs.typed.value)) {
        return BoardIssue{BoardProblem::TypedNotPositive};
    }
    if (inputs.tolerances && !inputs.series) {
        return BoardIssue{BoardProblem::ToleranceWithoutSeries};
    }
    return std::nullopt;
}

bool sameTolerances(const std::optional<Tolerances>& a, const std::optional<Tolerances>& b) {
    // Two absent tolerances are equal. The values are read only once both are known to be present.
    return a.has_value() == b.has_value() && (!a || (a->resistorPercent == b->resistorPercent &&
                                                     a->capacitorPercent == b->capacitorPercent));
}

} // namespace

bool BoardInputs::operator==(const BoardInputs& other) const {
    return pointsHertz == other.pointsHertz && alignments == other.alignments &&
           typed == other.typed && levelsDb == other.levelsDb &&
           invertedBands == other.invertedBands && compensated == other.compensated &&
           series == other.series && sameTolerances(tolerances, other.tolerances) &&
           chosenBuilds == other.chosenBuilds;
}

std::string message(const BoardIssue& issue) {
    // The number is a point or band counted from 1, or, for the count problems, how many entries
    // were given. Some messages do not use it.
    const std::string n = std::to_string(issue.index);
    switch (issue.problem) {
    case BoardProblem::NoPoints:
        return "give at least one crossover point";
    case BoardProblem::TooManyPoints:
        return "at most 3 crossover points (4 ways), not " + n;
    case BoardProblem::PointNotPositive:
        return "crossover point " + n + " must be a frequency above 0";
    case BoardProblem::PointsNotIncreasing:
        return "the crossover points must increase: point " + n + " is not above the one before it";
    case BoardProblem::AlignmentCount:
        return "give one alignment for all points or one per point, not " + n;
    case BoardProblem::LevelCount:
        return "give one level per band, not " + n;
    case BoardProblem::LevelOutOfRange:
        return "the level of band " + n + " must lie from 0 down to -30 dB";
    case BoardProblem::NoSuchBand:
        return "there is no band " + n + " to invert";
    case BoardProblem::TypedNotPositive:
        return "the typed part must be above 0";
    case BoardProblem::TypedNotResistanceOrCapacitance:
        return "type a resistance or a capacitance for the board";
    case BoardProblem::ToleranceWithoutSeries:
        return "the tolerance spread needs standard parts";
    case BoardProblem::PartOutOfRange:
        return "the part worked out for point " + n + " is too large or too small to show";
    case BoardProblem::NoSuchBuild:
        return "the chosen build of point " + n + " is not among those listed";
    }
    return {};
}

std::variant<BoardRequest, BoardIssue> boardRequest(const BoardInputs& inputs) {
    if (const std::optional<BoardIssue> issue = issueOf(inputs)) {
        return *issue;
    }
    BoardRequest request;
    const std::size_t count = inputs.pointsHertz.size();
    // Each design request carries a series even for exact values, so E24 fills in; `standardParts`
    // below records whether one was really chosen.
    const PartSeries series = inputs.series.value_or(PartSeries{Series::E24, Series::E24});
    const Box computed = inputs.typed.box == Box::Resistance ? Box::Capacitance : Box::Resistance;
    for (std::size_t i = 0; i < count; ++i) {
        const Alignment alignment =
            inputs.alignments.size() == 1 ? inputs.alignments[0] : inputs.alignments[i];
        const double hertz = inputs.pointsHertz[i];
        const DesignRequest design = designRequest(exactQuantities(hertz, inputs.typed, alignment),
                                                   computed, {alignment, series, std::nullopt});
        // As the entry boxes show it: in nF or kOhms, a number above 0.
        const double part = computed == Box::Capacitance
                                ? design.target.capacitanceFarads * capacitanceFactor
                                : design.target.resistanceOhms / resistanceFactor;
        // Catches a part that overflowed to infinity or shrank to 0 in the arithmetic, though
        // frequency and typed part were both valid.
        if (!positive(part)) {
            return BoardIssue{BoardProblem::PartOutOfRange, int(i + 1)};
        }
        // A short list falls back to the best build: {2} for three points gives 2, 0, 0. Without a
        // series the choices are ignored, as exact values have no ranking.
        const std::size_t chosen =
            inputs.series && i < inputs.chosenBuilds.size() ? inputs.chosenBuilds[i] : 0;
        request.points.push_back({design, chosen});
        // A note, not an issue, so the board is still built. It names the lower point: 1000 and
        // 1800 Hz give a note for point 1, while 1000 and 2000 Hz, a full octave, give none.
        if (i + 1 < count && inputs.pointsHertz[i + 1] < 2 * hertz) {
            request.notes.push_back({BoardNoteKind::PointsWithinOctave, int(i + 1)});
        }
    }
    // There is one more band than points, and both per-band lists get exactly that length, so
    // addBands can index them by band.
    request.levelsDb =
        inputs.levelsDb.empty() ? std::vector<double>(count + 1, 0.0) : inputs.levelsDb;
    request.inverted.assign(count + 1, false);
    for (const int band : inputs.invertedBands) {
        request.inverted[std::size_t(band - 1)] = true;
    }
    request.compensated = inputs.compensated;
    request.standardParts = inputs.series.has_value();
    request.tolerances = inputs.tolerances;
    return request;
}

} // namespace calc
