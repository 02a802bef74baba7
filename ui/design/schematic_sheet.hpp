// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"
#include "ui/design/schematic_tables.hpp"

#include <QFontMetricsF>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <vector>

namespace ui {

// A part as drawn: its name and value as the model gives them, and where its label stands.
struct DrawnPart {
    calc::PartKind kind;
    QStringList label; // the name, the value, and for a pair the value of each of its two
    QRectF labelRect;
};

// A stage as drawn, from its table.
struct DrawnStage {
    int filter; // into the board's filters, from 0
    StageDrawing drawing;
    QString kind; // the model's words for the circuit
    int opAmps;
    std::vector<DrawnPart> parts; // in the order the table draws them
};

// One stroke of ink, in the sheet's pixels.
struct Ink {
    Shape shape; // also Shape::Part for a part, with its kind and how it is made
    QPointF from;
    QPointF to;
    calc::PartKind kind = calc::PartKind::Resistor;
    calc::Made made = calc::Made::Single;
};

// Words of the sheet other than the parts' labels: a band's name, a filter's, Input, Output.
struct Caption {
    QString text;
    QRectF rect;
};

// Each band's chain at component level: per band a row of stages for each of its filters from
// the input, a row's end wired to the next row's start, Input at the first and Output at the
// last.
struct Sheet {
    double unit = 1; // a pixel of the main window's pictures
    std::vector<std::vector<DrawnStage>> bands;
    std::vector<Ink> inks;
    std::vector<QPointF> terminals;
    std::vector<Caption> captions;
    QSizeF size;
};

// The sheet of `board` in a bold font of `metrics`.
Sheet sheetOf(const calc::Board& board, const QFontMetricsF& metrics);

// Every label of the sheet: the parts' and the captions.
std::vector<QRectF> labelRects(const Sheet& sheet);

} // namespace ui
