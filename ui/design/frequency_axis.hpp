// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class QChart;
class QGraphicsTextItem;
class QLogValueAxis;

namespace ui {

// Labels for a logarithmic frequency axis at 1-2-5 steps with "k" ("20", "50", "100", "1k",
// "2k"): as many of them as stand apart at the plot's width, every decade when the steps do
// not. The axis keeps its grid and the room for its own labels, which are not drawn.
class FrequencyAxisLabels : public QObject {
    Q_OBJECT
public:
    FrequencyAxisLabels(QChart* chart, QLogValueAxis* axis);

    QStringList texts() const;
    // Lays the labels out again for the axis's range and the plot's width.
    void relabel();

private:
    QChart* chart_;
    QLogValueAxis* axis_;
    QColor colour_; // the axis's own labels', which it keeps but does not show
    QList<QGraphicsTextItem*> labels_;
    QFont widthsFont_;
    QHash<QString, double> widths_; // of the labels' texts in `widthsFont_`
};

} // namespace ui
