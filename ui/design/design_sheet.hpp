// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/design_data.hpp"

#include "calc/board.hpp"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QPagedPaintDevice;

namespace ui {

// What a design sheet shows: the design with its chosen build, for the bench.
struct SheetContents {
    QString name;       // the design's file name, or empty
    QStringList inputs; // the inputs and part choices, a line each
    Design design;      // with its spread where it is worked out
    std::size_t build = 0;
    QString highPassName;
    QString notes;
    // A board of three or four ways, drawn in place of the two-way design.
    std::optional<calc::Board> board;
};

// Draws the sheet on `device`'s pages, A4 or Letter as the locale measures: the title, the
// inputs, each band's schematic with its part values, the spread figures, the bill of
// materials and the notes, then the
// level and sum charts. Text stays text and the charts stay vector drawings. False when the
// device cannot be painted on.
bool paintSheet(QPagedPaintDevice& device, const SheetContents& sheet);

// The sheet as a PDF file's bytes; empty when it could not be drawn.
QByteArray sheetPdf(const SheetContents& sheet);

// A4, or Letter where the locale measures in US units.
bool letterPaper();

} // namespace ui
