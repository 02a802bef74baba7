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

// "Courier New", likewise.
QFont monospaceFont(double points, bool bold);

} // namespace ui
