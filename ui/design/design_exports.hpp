// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/design_data.hpp"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMimeData;

namespace ui {

// The suffix a file dialog's filter stands for: "png" for "PNG image (*.png)".
QString suffixOfFilter(const QString& filter);

// The name to write: as typed when its suffix is one of the filters'; otherwise with the chosen
// filter's suffix added. So the typed name says the format, and a name without one gets the
// filter's.
QString pathWithSuffix(const QString& typed, const QStringList& filters,
                       const QString& chosenFilter);

// The table for the clipboard: tab-separated text and an HTML table of the same cells, a
// header row and SI numbers each in a cell of its own, as spreadsheets paste them.
QMimeData* tableForClipboard(const Design& design);

// The level, phase and band of a build as CSV: a row per frequency, a column per curve, a
// cell left empty where a curve has no point at that frequency.
QByteArray curvesCsv(const BuildPicture& picture, const QString& highPassName);

} // namespace ui
