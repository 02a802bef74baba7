// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace calc {

// The part typed for the whole board: a resistance in ohms or a capacitance in farads. The
// other part of every crossover point is worked out from it.
struct TypedPart {
    Box box; // Resistance or Capacitance
    double value;

    bool operator==(const TypedPart&) const = default;
};

// Everything a builder chooses for a crossover board of 2 to 4 ways, in base units: what the
// command line and the Design window gather and a design file stores. boardRequest() checks it.
struct BoardInputs {
    std::vector<double> pointsHertz;   // the crossover points f1 < f2 < f3, one to three
    std::vector<Alignment> alignments; // one for every point, or one for all
    TypedPart typed{Box::Resistance, 10e3};
    std::vector<double> levelsDb;         // one per band, 0 down to -30; empty for 0 dB everywhere
    std::vector<int> invertedBands;       // band numbers from 1, lowest band 1
    bool compensated = true;              // every band below a point carries that point's all-pass
    std::optional<PartSeries> series;     // standard parts; the exact values without
    std::optional<Tolerances> tolerances; // the spread of the whole board, with series only
    // The listed build chosen for each point, from 0 (the best); empty or short for the best.
    std::vector<std::size_t> chosenBuilds;

    bool operator==(const BoardInputs&) const = default;
};

} // namespace calc
