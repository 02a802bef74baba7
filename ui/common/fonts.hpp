// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace ui {

struct FontSpec {
    double points;
    bool bold;
    bool italic;

    bool operator==(const FontSpec&) const = default;
};

// The windows' own font, "MS Sans Serif" 8.25 pt regular.
inline constexpr FontSpec windowFont{8.25, false, false};

// "MS Sans Serif" at the given size and style; a metric-close free font stands in where the
// family is missing.
QFont sansFont(FontSpec style);

// Makes the main window's proportional stand-in face the application's font, at the size the
// system gives, for the windows and boxes that take the application's font (the Design window,
// message boxes). Where only some fonts are installed the system's "sans-serif" can be a
// monospace face.
void useProportionalFaceEverywhere();

// "Courier New", likewise.
QFont monospaceFont(double points, bool bold);

} // namespace ui
