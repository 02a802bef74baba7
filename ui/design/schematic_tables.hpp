// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace ui {

// The circuits a band's schematic draws, each from a table of its own.
enum class StageDrawing {
    SallenKeyLowPass,
    SallenKeyHighPass,
    FirstOrderAllPass,
    SecondOrderAllPass,
    Level,
    Inverter
};

// A point of a stage's drawing: a column and a row of the sheet's grid, whose pitch the widest
// label sets, plus an offset in the symbols' own unit (a pixel of the main window's pictures).
// The signal enters at column 0 of row 2 and leaves at the last column of row 2.
struct Spot {
    double column;
    double row;
    double dx = 0;
    double dy = 0;
};

enum class Shape {
    Wire,
    Part,           // a resistor or a capacitor, single or a pair, along from → to
    Dot,            // a junction
    Ground,         // a bar under `from`
    OpAmp,          // plus input at `from`, minus input below it, tip to the right
    InvertingOpAmp, // the same with the minus input at `from`, the plus input below
};

struct Stroke {
    Shape shape;
    Spot from;
    Spot to = {};
    int part = -1;          // Part: the index into the stage's parts as the model lists them
    bool labelLeft = false; // Part: the label left of a vertical part, else above it
};

struct StageTable {
    double columns; // its width in grid columns
    double rows;    // its height in grid rows
    std::vector<Stroke> strokes;
};

const StageTable& stageTable(StageDrawing drawing);

} // namespace ui
