// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <cmath>

class QChart;
class QGraphicsLineItem;
class QLineSeries;
class QXYSeries;

namespace ui {

// One curve's value at the crosshair.
struct CurveReading {
    QString name;
    double value;
};

// A vertical line across a chart's plot at one frequency, and what every curve it reads is at
// that frequency, between their samples as they are drawn.
class Crosshair {
public:
    explicit Crosshair(QChart* chart);

    // `reference` maps frequencies to the plot; `curves` are read in their order.
    void setReference(QXYSeries* reference) { reference_ = reference; }
    void setCurves(const QList<QLineSeries*>& curves) { curves_ = curves; }
    void setUnit(const QString& unit) { unit_ = unit; }
    // NaN hides it.
    void place(double hertz);
    double hertz() const { return hertz_; }
    // Where the line goes, after the plot or the axis range changed.
    void redraw();

    // The curves shown that have a value at the crosshair.
    QList<CurveReading> readings() const;
    // "At 11.250 kHz: Low pass −6.02 dB, …"; empty when it is hidden.
    QString readout() const;

private:
    QChart* chart_;
    QXYSeries* reference_ = nullptr;
    QGraphicsLineItem* line_;
    QList<QLineSeries*> curves_;
    QString unit_;
    double hertz_ = std::nan("");
};

} // namespace ui
