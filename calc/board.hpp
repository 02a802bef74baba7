// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/allpass.hpp"
#include "calc/board_request.hpp"

#include <optional>
#include <variant>
#include <vector>

namespace calc {

// A band's level: a divider of two resistors, top from the input and bottom to ground, and a
// follower after it.
struct LevelStage {
    PartValue top;
    PartValue bottom;
    double wantedDb;

    bool operator==(const LevelStage&) const = default;
};
double achievedDb(const LevelStage& stage);

// An inverting unity stage: rin from the input to the minus input, rf from the output back to
// it, the plus input grounded.
struct InverterStage {
    PartValue rin;
    PartValue rf;

    bool operator==(const InverterStage&) const = default;
};

enum class FilterKind { LowPass, HighPass, AllPass, Level, Inverter };

// Why a band is inverted: the high pass of a 12 dB/octave point, which cancels its low pass in
// phase, or the builder's choice.
enum class Inversion { TwelveDbHighPass, Asked };

// One block of the board, fed by another block or by the input. Exactly the member of its kind
// holds stages.
struct Filter {
    FilterKind kind;
    int point = -1;                       // the crossover point of a low, high or all-pass, from 0
    int from = -1;                        // the filter that feeds it; -1 for the board's input
    std::vector<SallenKeyStage> sections; // LowPass, HighPass
    std::vector<AllPassStage> allPasses;  // AllPass
    std::optional<LevelStage> level;      // Level
    std::optional<InverterStage> inverter;
    Inversion inversion = Inversion::Asked; // Inverter
    std::vector<int> bands;                 // the bands it serves, from 1
};

// A crossover point as built: its ranked design (with standard parts) and the build used.
struct BoardPoint {
    DesignRequest request;
    std::optional<Design> design; // with standard parts only
    CrossoverBuild build;         // the chosen build, or the exact values
    std::size_t chosen;           // index into design->builds
};

struct BoardSpreadFigures {
    Percentiles sumRippleDb;
    std::vector<Percentiles> gapPercent; // per point: its high pass's −6 dB point minus its low
                                         // pass's, in % of the point
};

struct BoardSpread {
    int draws;
    int leftOut;
    std::optional<BoardSpreadFigures> figures; // absent when every draw was left out
    std::vector<LevelBand> sumBand; // where any draw is finite, on the ripple's grid thinned out
};

// The whole board: the data that the response, the netlist, the bill of materials, the spread
// and the texts all walk. Bands in the tree form: band k is HP(f1) … HP(f(k−1)) · LP(fk) ·
// AP(f(k+1)) … AP(f(N−1)), the all-passes only when compensated; the high passes are shared by
// the bands above them, as they are built.
struct Board {
    BoardRequest request;
    std::vector<BoardPoint> points;
    std::vector<Filter> filters;         // each after the one that feeds it
    std::vector<std::vector<int>> bands; // per band its filters from the input, in order
    std::optional<BoardSpread> spread;   // with tolerances only
};

// The board of a request; with standard parts each point is ranked as a two-way crossover is,
// and with tolerances the spread is drawn. A point that cannot be built fails as its two-way
// design does; a chosen build that is not listed is an issue.
std::variant<Board, BoardIssue, Failure> buildBoard(const BoardRequest& request);

int bandOf(const Board& board, int filter); // the band whose last filter it is, from 1; 0 if none

// How many op-amps a filter has.
int opAmpCount(const Filter& filter);

// The filter's parts from `input` to `output`.
void placeFilter(PartSink& sink, const Filter& filter, const std::string& input,
                 const std::string& output);

} // namespace calc
