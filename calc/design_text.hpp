// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace calc {

// The ranked design as people read it: headings, rows of cells, notes. The text table and the
// Design window lay out the same cells; the JSON and the CSV give the design's numbers.
// What a column's cells give, so that a reader finds a column by its meaning, not its words.
enum class ColumnFigure {
    Resistor,
    Capacitor,
    DoubledCapacitor,
    DoubledResistor,
    CapacitorPair, // a 48 dB/octave low-pass stage's feedback and ground C
    ResistorPair,  // a 48 dB/octave high-pass stage's feedback and ground R
    LowPassQ,
    HighPassQ,
    LowPassMinus6,
    HighPassMinus6,
    CrossingError,
    SumRipple,
    CrossingGap, // the high pass's -6 dB point minus the low pass's, in % of the target
};

// The kind of value a column holds, for how it is laid out and explained.
enum class ColumnKind { Part, Q, Frequency, Percent, Decibels };

ColumnKind kindOf(ColumnFigure figure);

struct DesignColumn {
    std::string heading;
    bool spread; // a 5/50/95 % column, shown below the build's line in the text table
    ColumnFigure figure;
};

struct DesignRow {
    std::size_t build;              // the build's index in Design::builds; its rank is one more
    std::vector<std::string> cells; // one per column
    std::vector<std::string> notes; // outside a range, keeping the typed part, draws left out
};

struct DesignTable {
    std::string title;              // the target, the alignment and which part comes from where
    std::vector<std::string> notes; // about the whole design, then how the builds are ranked
    std::vector<DesignColumn> columns;
    std::vector<DesignRow> rows;
    std::string spreadNote; // how the spread was drawn; empty without tolerances
};

DesignTable designTable(const Design& design);

// A note as people read it.
std::string noteText(const Note& note);

// What a build's spread changes in its row of the table: the cells of the spread columns, in
// their order, and the row's notes (a build's notes, then how many draws were left out).
std::vector<std::string> spreadCells(const CrossoverBuild& build);
std::vector<std::string> rowNotes(const CrossoverBuild& build);

// A build's notes as people read them, with the other parts of the same transfer function last.
std::vector<std::string> buildNoteTexts(const CrossoverBuild& build);

// The table as tarnwick-calc prints it: the title and notes, the headings, a line per build in
// columns as wide as their widest cell, below it the spread and the notes of the build.
std::string tableText(const DesignTable& table);

// The design as one JSON object, SI units, numbers as JSON numbers and null where a figure does
// not exist; see tarnwick-calc(1) for the keys.
std::string designJson(const Design& design);

// The design as CSV for spreadsheets: a header row and one row per build, SI units.
std::string designCsv(const Design& design);

// The CSV's cells, unquoted: the header row, then one row per build.
std::vector<std::vector<std::string>> designCells(const Design& design);

// The same cells tab-separated, as spreadsheets paste them.
std::string designTsv(const Design& design);

} // namespace calc
