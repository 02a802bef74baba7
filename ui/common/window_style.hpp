// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/twips.hpp"

class QFrame;
class QPushButton;
class QWidget;

namespace ui {

// The windows are white; labels on them are transparent, so the white shows through.
void paintWhite(QWidget* widget);

// A multi-line box gets a plain one-pixel frame, drawn as filled rectangles: the style's own
// panel frame, drawn as lines, fades to nothing on its top and left at fractional scales.
void framePlainly(QFrame* box);

// A reference window's Close button, `Command1`: "Cl&ose" in the window's font, the default
// button.
QPushButton* closeButton(QWidget* window, TwipsRect place);

} // namespace ui
