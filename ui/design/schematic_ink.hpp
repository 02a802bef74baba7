// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/schematic_sheet.hpp"

class QPainter;

namespace ui {

// One stroke of a schematic in the main window's pictures' style, `unit` their pixel; the
// painter's pen and brush are the ink.
void paintInk(QPainter& painter, const Ink& ink, double unit);

void paintTerminal(QPainter& painter, QPointF at, double unit);

} // namespace ui
