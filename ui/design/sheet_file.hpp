// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/design_document.hpp"
#include "ui/design/design_sheet.hpp"

#include <QString>

namespace ui {

// The sheet of a window's design: its inputs in words.
SheetContents sheetOf(const WindowDesign& state, const Design& design, const QString& name,
                      std::size_t build);

// The sheet of a board of three or four ways built from `inputs`: its inputs in words.
SheetContents boardSheetOf(const calc::BoardInputs& inputs, const calc::Board& board,
                           const QString& name, const QString& notes);

// The design sheet of a design file, written as a PDF whole or not at all, the spread worked
// out first; why it could not be, or an empty text.
QString writeSheetOf(const QString& designFile, const QString& pdfPath);

} // namespace ui
