// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <optional>
#include <string>
#include <vector>

namespace calc {

enum class BomKind { Resistor, Capacitor, OpAmp };

// The physical parts of one kind and value, named as the netlist names them (an op-amp as its
// source with U for E: EU1 is U1, EL1 is UL1).
struct BomLine {
    BomKind kind;
    double value = 0;             // ohms or farads; 0 for an op-amp
    std::optional<Series> series; // the series the value is of, where the parts are standard
    std::vector<std::string> references;
    std::vector<int> bands; // the bands they serve, from 1, rising

    std::size_t quantity() const { return references.size(); }
};

// What to buy for a build: resistors, then capacitors, then op-amps, each kind by rising value.
struct BillOfMaterials {
    std::vector<BomLine> lines;
    std::optional<Tolerances> tolerances; // of the resistors and capacitors, where chosen
    int opAmps = 0;

    int dualPackages() const { return (opAmps + 1) / 2; }
};

// Every part the board's netlist places.
BillOfMaterials boardBill(const Board& board);

// The parts of a two-way crossover as its netlist places them: the low pass is band 1, the high
// pass band 2 (inverted by its wiring at 12 dB/octave, which takes no part). `series` where the
// parts are standard ones.
BillOfMaterials crossoverBill(const BuildParts& build, Alignment alignment,
                              const std::optional<PartSeries>& series,
                              const std::optional<Tolerances>& tolerances);

} // namespace calc
