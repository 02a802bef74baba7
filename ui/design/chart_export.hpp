// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/response_chart.hpp"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ui {

// One chart as a file: its curves and what they are of, above them in a title block.
struct ChartPicture {
    ResponseChart::Quantity quantity = ResponseChart::Quantity::Level;
    ChartCurves curves;
    double targetHertz = 0;
    QString highPassName;
    QStringList title; // the title block's lines, the first in bold
};

// Files of a fixed size, whatever the window's: room for the axes' labels at any scale.
inline constexpr QSize exportSize(1600, 900);

enum class ChartFormat { Png, Svg };

// The picture as the bytes of a file; empty when it could not be drawn. An SVG's curves end at
// the edges of the plot, so no drawing lies over the labels or the legend.
QByteArray renderChart(const ChartPicture& picture, ChartFormat format);

} // namespace ui
