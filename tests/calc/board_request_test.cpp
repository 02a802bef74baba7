// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_request.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using calc::Alignment;
using calc::BoardProblem;

// A namespace constant needs no capture, so the lambdas below can name it and still convert to
// function pointers.
constexpr Alignment a24 = Alignment::TwentyFourDb;

// A request that is accepted as it stands: two points, three bands, one alignment for both points.
// Fields not set here keep their defaults, so a refusal after one change comes from that change.
calc::BoardInputs threeWay() {
    calc::BoardInputs inputs;
    inputs.pointsHertz = {300, 3000};
    inputs.alignments = {a24};
    return inputs;
}

// The index depends on the problem: the point or band at fault counted from 1, the band number as
// given for NoSuchBand, the number of entries where a count is wrong, and 0 where there is no
// place to name.
struct IssueCase {
    const char* name;
    void (*change)(calc::BoardInputs&);
    BoardProblem problem;
    int index;
};

class BoardRequestIssues : public testing::TestWithParam<IssueCase> {};

TEST_P(BoardRequestIssues, NamesTheProblemAndWhere) {
    calc::BoardInputs inputs = threeWay();
    GetParam().change(inputs);
    const auto request = calc::boardRequest(inputs);
    ASSERT_TRUE(std::holds_alternative<calc::BoardIssue>(request));
    const calc::BoardIssue issue = std::get<calc::BoardIssue>(request);
    EXPECT_EQ(issue.problem, GetParam().problem);
    EXPECT_EQ(issue.index, GetParam().index);
    EXPECT_FALSE(calc::message(issue).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoardRequestIssues,
    testing::Values(IssueCase{"NoPoints", [](calc::BoardInputs& i) { i.pointsHertz.clear(); },
                              BoardProblem::NoPoints, 0},
                    IssueCase{"FourPoints",
                              [](calc::BoardInputs& i) {
                                  i.pointsHertz = {80, 500, 3500, 9000};
                              },
                              BoardProblem::TooManyPoints, 4},
                    IssueCase{"Equal",
                              [](calc::BoardInputs& i) {
                                  i.pointsHertz = {300, 300};
                              },
                              BoardProblem::PointsNotIncreasing, 2},
                    IssueCase{"Falling",
                              [](calc::BoardInputs& i) {
                                  i.pointsHertz = {3000, 300};
                              },
                              BoardProblem::PointsNotIncreasing, 2},
                    IssueCase{"Zero",
                              [](calc::BoardInputs& i) {
                                  // 0 and 300 still rise, so the refusal must come from the value
                                  // itself and name point 1.
                                  i.pointsHertz = {0, 300};
                              },
                              BoardProblem::PointNotPositive, 1},
                    IssueCase{"Infinite",
                              [](calc::BoardInputs& i) {
                                  // Infinity is positive and above 300, so neither the sign nor
                                  // the order can catch it; it takes a check for finite values.
                                  i.pointsHertz = {300, INFINITY};
                              },
                              BoardProblem::PointNotPositive, 2},
                    IssueCase{"ThreeAlignmentsForTwoPoints",
                              [](calc::BoardInputs& i) {
                                  i.alignments = {a24, a24, a24};
                              },
                              BoardProblem::AlignmentCount, 3},
                    IssueCase{"NoAlignment", [](calc::BoardInputs& i) { i.alignments.clear(); },
                              BoardProblem::AlignmentCount, 0},
                    IssueCase{"TwoLevelsForThreeBands",
                              [](calc::BoardInputs& i) {
                                  // Two points make three bands. An empty list would be accepted
                                  // as 0 dB throughout.
                                  i.levelsDb = {0, -3};
                              },
                              BoardProblem::LevelCount, 2},
                    IssueCase{"LevelAboveZero",
                              [](calc::BoardInputs& i) {
                                  i.levelsDb = {0, 0.01, -6};
                              },
                              BoardProblem::LevelOutOfRange, 2},
                    IssueCase{"LevelBelowLowest",
                              [](calc::BoardInputs& i) {
                                  // -30 dB is still accepted, 0.01 dB less is not; band 3 is the
                                  // one named.
                                  i.levelsDb = {0, -3, -30.01};
                              },
                              BoardProblem::LevelOutOfRange, 3},
                    IssueCase{"LevelNaN",
                              [](calc::BoardInputs& i) {
                                  // An ordering comparison with NaN is false, so a check for above
                                  // 0 or below -30 would let it pass; the range has to be tested
                                  // the other way round, as being inside.
                                  i.levelsDb = {NAN, 0, 0};
                              },
                              BoardProblem::LevelOutOfRange, 1},
                    IssueCase{"BandAbove", [](calc::BoardInputs& i) { i.invertedBands = {4}; },
                              BoardProblem::NoSuchBand, 4},
                    IssueCase{"BandZero", [](calc::BoardInputs& i) { i.invertedBands = {0}; },
                              BoardProblem::NoSuchBand, 0},
                    IssueCase{"TypedZero", [](calc::BoardInputs& i) { i.typed.value = 0; },
                              BoardProblem::TypedNotPositive, 0},
                    IssueCase{"CapacitanceBeyondShowing",
                              [](calc::BoardInputs& i) {
                                  // With the typed 10 kOhms, C = 1 / (2 pi sqrt2 x 1e4 x
                                  // 1.35e-312) is about 8.3e306 F. That is still a finite double,
                                  // so a check for infinity alone would pass it, but a factor of
                                  // 1000 takes it past the largest one, about 1.8e308.
                                  i.pointsHertz = {1.35e-312, 300};
                              },
                              BoardProblem::PartOutOfRange, 1},
                    IssueCase{"ResistanceVanishing",
                              [](calc::BoardInputs& i) {
                                  // R = 1 / (2 pi sqrt2 x f x 1e300) is about 3.8e-304 ohms at 300
                                  // Hz, still a normal double. At 1e10 Hz it would be 1.1e-311,
                                  // below the smallest normal double of 2.2e-308, and f x C alone
                                  // overflows; hence point 2 and not 1.
                                  i.typed = {calc::Box::Capacitance, 1e300};
                                  i.pointsHertz = {300, 1e10};
                              },
                              BoardProblem::PartOutOfRange, 2},
                    IssueCase{"ToleranceAlone",
                              [](calc::BoardInputs& i) {
                                  // threeWay sets no series, so the tolerances belong to no
                                  // standard parts. The problem is not tied to a point, so the
                                  // index is 0.
                                  i.tolerances = calc::Tolerances{1, 5};
                              },
                              BoardProblem::ToleranceWithoutSeries, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct PointCase {
    const char* name;
    std::vector<double> points;
    std::vector<Alignment> alignments;
    calc::TypedPart typed;
    std::vector<int> withinOctave; // the points noted as closer than an octave to the next
};

class BoardRequestPoints : public testing::TestWithParam<PointCase> {};

// Each point's other part is worked out afresh from 1/(2 pi f R C) = k, k = sqrt(2) at 24
// dB/octave and 1 at 12 and 48, with the program's ten-digit constants.
TEST_P(BoardRequestPoints, EachPointHasItsOwnExactPartAndAlignment) {
    const PointCase& c = GetParam();
    calc::BoardInputs inputs;
    inputs.pointsHertz = c.points;
    inputs.alignments = c.alignments;
    inputs.typed = c.typed;
    const auto result = calc::boardRequest(inputs);
    ASSERT_TRUE(std::holds_alternative<calc::BoardRequest>(result));
    const calc::BoardRequest& request = std::get<calc::BoardRequest>(result);
    ASSERT_EQ(request.points.size(), c.points.size());
    EXPECT_EQ(request.bandCount(), c.points.size() + 1);
    ASSERT_EQ(request.levelsDb.size(), c.points.size() + 1);
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        const calc::DesignRequest& design = request.points[i].design;
        // A single alignment holds for each point; otherwise they go by the point's index.
        const Alignment alignment = c.alignments.size() == 1 ? c.alignments[0] : c.alignments[i];
        EXPECT_EQ(design.alignment, alignment);
        const double k = alignment == Alignment::TwentyFourDb ? 1.414213562 : 1;
        const double rc = design.target.resistanceOhms * design.target.capacitanceFarads;
        // For 1 kHz at 24 dB/octave RC is 1.1254e-4 s, so 10 kOhms go with 11.254 nF.
        // Full-precision pi differs from the ten digits by about 1.3e-10 in proportion and would
        // miss the 1e-12 allowed, so the rounded constants must match those of the program.
        EXPECT_NEAR(1 / (2 * 3.141592654 * c.points[i] * rc), k, 1e-12);
        // The typed part has to come through unchanged, hence no tolerance; only the other part is
        // worked out.
        EXPECT_EQ(c.typed.box == calc::Box::Resistance ? design.target.resistanceOhms
                                                       : design.target.capacitanceFarads,
                  c.typed.value);
        EXPECT_EQ(request.levelsDb[i], 0);
    }
    std::vector<int> noted;
    for (const calc::BoardNote& note : request.notes) {
        EXPECT_EQ(note.kind, calc::BoardNoteKind::PointsWithinOctave);
        noted.push_back(note.index);
    }
    EXPECT_EQ(noted, c.withinOctave);
}

// 600 / 300 is exactly 2 and is not noted; 159.99 / 80 = 1.999875 is, under the lower point's
// number, 1.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardRequestPoints,
    testing::Values(
        PointCase{"TwoWay", {1000}, {a24}, {calc::Box::Resistance, 10e3}, {}},
        PointCase{"ThreeWayMixed",
                  {300, 3000},
                  {Alignment::TwelveDb, a24},
                  {calc::Box::Capacitance, 47e-9},
                  {}},
        PointCase{"FourWayAllThree",
                  {80, 500, 3500},
                  {a24, Alignment::FortyEightDb, Alignment::TwelveDb},
                  {calc::Box::Resistance, 10e3},
                  {}},
        PointCase{"JustAnOctave", {300, 600}, {a24}, {calc::Box::Resistance, 10e3}, {}},
        PointCase{
            "JustBelowAnOctave", {80, 159.99, 3500}, {a24}, {calc::Box::Resistance, 22e3}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase {
    const char* name;
    void (*change)(calc::BoardInputs&);
};

class BoardInputsEquality : public testing::TestWithParam<ChangeCase> {};

// Inputs are equal only field for field: a change to any one of them tells them apart.
TEST_P(BoardInputsEquality, AnyChangedFieldTellsInputsApart) {
    // Some changes in the table reach into series and tolerances through the arrow operator, which
    // needs a value in both, so they are filled first.
    calc::BoardInputs inputs = threeWay();
    inputs.series = calc::PartSeries{calc::Series::E24, calc::Series::E12};
    inputs.tolerances = calc::Tolerances{1, 5};
    calc::BoardInputs changed = inputs;
    // Shows the copy equal before the change, so that the difference afterwards is owed to the
    // change.
    EXPECT_TRUE(changed == inputs);
    GetParam().change(changed);
    EXPECT_FALSE(changed == inputs);
}

// Each case alters one field and leaves the rest. A field added to BoardInputs needs a case here,
// or an equality that forgets it goes unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardInputsEquality,
    testing::Values(
        ChangeCase{"Points", [](calc::BoardInputs& i) { i.pointsHertz[1] = 3001; }},
        ChangeCase{"Alignments",
                   [](calc::BoardInputs& i) {
                       // One alignment for both points and the same one given twice describe the
                       // same board, yet count as different: the comparison is of the fields, not
                       // of their meaning.
                       i.alignments = {a24, a24};
                   }},
        ChangeCase{"TypedBox", [](calc::BoardInputs& i) { i.typed.box = calc::Box::Capacitance; }},
        ChangeCase{"TypedValue", [](calc::BoardInputs& i) { i.typed.value = 22e3; }},
        ChangeCase{"Levels",
                   [](calc::BoardInputs& i) {
                       i.levelsDb = {0, -3, 0};
                   }},
        ChangeCase{"Inverted", [](calc::BoardInputs& i) { i.invertedBands = {2}; }},
        ChangeCase{"Compensated", [](calc::BoardInputs& i) { i.compensated = false; }},
        ChangeCase{"Series", [](calc::BoardInputs& i) { i.series->capacitors = calc::Series::E6; }},
        ChangeCase{"ResistorTolerance",
                   [](calc::BoardInputs& i) { i.tolerances->resistorPercent = 2; }},
        ChangeCase{"CapacitorTolerance",
                   [](calc::BoardInputs& i) { i.tolerances->capacitorPercent = 10; }},
        ChangeCase{"NoTolerance", [](calc::BoardInputs& i) { i.tolerances.reset(); }},
        ChangeCase{"Builds", [](calc::BoardInputs& i) { i.chosenBuilds = {1}; }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
