// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board_inputs.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace calc {

inline constexpr std::size_t maxBoardPoints = 3; // four ways
inline constexpr double lowestLevelDb = -30;

// Why board inputs cannot be built; `index` names the point or band concerned, from 1, where
// there is one.
enum class BoardProblem {
    NoPoints,            // no crossover point
    TooManyPoints,       // more than three points
    PointNotPositive,    // a point not above 0 or not finite
    PointsNotIncreasing, // a point not above the one before it
    AlignmentCount,      // neither one alignment nor one per point
    LevelCount,          // neither no level nor one per band
    LevelOutOfRange,     // a level above 0 dB or below -30 dB
    NoSuchBand,          // an inverted band that the board does not have
    TypedNotPositive,    // the typed part not above 0 or not finite
    TypedNotResistanceOrCapacitance,
    ToleranceWithoutSeries, // a spread asked for without standard parts
    NoSuchBuild,            // a chosen build beyond those listed for point `index`
    PartOutOfRange,         // the part worked out for point `index` is beyond what can be shown
};

struct BoardIssue {
    BoardProblem problem;
    int index = 0;

    bool operator==(const BoardIssue&) const = default;
};

// The one-line text the user is shown.
std::string message(const BoardIssue& issue);

// What the board needs said, as data; worded where it is shown.
enum class BoardNoteKind {
    PointsWithinOctave, // point `index` lies closer than an octave to the next: bands overlap
};

struct BoardNote {
    BoardNoteKind kind;
    int index;

    bool operator==(const BoardNote&) const = default;
};

// One crossover point as the two-way design sees it: its target (the typed part and the other
// one worked out for this point), the series, its alignment, and which listed build is used.
struct PointRequest {
    DesignRequest design;
    std::size_t chosenBuild; // index into the point's ranked builds; 0 without series
};

// Checked inputs, ready to build a board from.
struct BoardRequest {
    std::vector<PointRequest> points; // rising
    std::vector<double> levelsDb;     // one per band
    std::vector<bool> inverted;       // one per band
    bool compensated = true;
    bool standardParts = false; // the points' parts from their series; exact values otherwise
    std::optional<Tolerances> tolerances;
    std::vector<BoardNote> notes;

    std::size_t bandCount() const { return points.size() + 1; }
};

// The one way from inputs to a board request: the command line, the Design window and the
// tests all call it.
std::variant<BoardRequest, BoardIssue> boardRequest(const BoardInputs& inputs);

} // namespace calc
