// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace ui {

// The program icon: "twk" in heavy lower-case letters inside a frame with curved corners.
inline const QString programIconResource = QStringLiteral(":/icons/tarnwick-lr.svg");
// The same letters without the frame, for the preferred-values window.
inline const QString unframedIconResource = QStringLiteral(":/icons/tarnwick-lr-unframed.svg");

// Qt's SVG icon engine draws them at any size and pixel ratio.
inline QIcon programIcon() {
    return QIcon(programIconResource);
}
inline QIcon unframedIcon() {
    return QIcon(unframedIconResource);
}

} // namespace ui
