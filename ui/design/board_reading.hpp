// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/calculation_inputs.hpp"
#include "ui/design/design_data.hpp"

#include "calc/board_inputs.hpp"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace ui {

// A board of three or four ways as typed in the Design window: a frequency and an alignment
// for each crossover point, a level and a polarity for each band.
struct BoardEntries {
    QList<QByteArray> points; // Hz, as typed
    QList<calc::Alignment> alignments;
    QList<int> builds;        // the chosen build of each point, from 1
    QList<QByteArray> levels; // dB, as typed; an empty one is 0 dB
    QList<bool> inverted;
    bool compensated = true;
};

struct BoardReading {
    std::optional<calc::BoardInputs> inputs;
    QString problem; // one sentence for the status line where there are no inputs
};

// The board's inputs from the entries, the typed resistance or capacitance of `typed` and the
// series and tolerances; read by the main window's rules for numbers, and checked as
// tarnwick-calc checks a board.
BoardReading readBoard(const BoardEntries& entries, const CalculationInputs& typed,
                       const PartChoices& choices);

// The entries that give `inputs` back.
BoardEntries entriesOf(const calc::BoardInputs& inputs);

} // namespace ui
