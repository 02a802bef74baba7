// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>

class QAreaSeries;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;

namespace ui {

// The curves of one chart: the selected build's low pass, high pass and sum, the ideal
// crossover behind them, and for the level the 5th to 95th percentile band of the sum.
struct ChartCurves {
    QList<QPointF> low;
    QList<QPointF> high;
    QList<QPointF> sum;
    QList<QPointF> idealLow;
    QList<QPointF> idealHigh;
    QList<QPointF> idealSum;
    QList<QPointF> bandBottom;
    QList<QPointF> bandTop;
};

// A crossover's level or phase over target/10 to 10 x target, on a logarithmic frequency axis.
// Hovering a curve reports the curve, the frequency and the value there.
class ResponseChart : public QChartView {
    Q_OBJECT
public:
    enum class Quantity { Level, Phase };

    ResponseChart(Quantity quantity, QWidget* parent = nullptr);

    void showCurves(const ChartCurves& curves, double targetHertz);
    void clearCurves();

    Quantity quantity() const { return quantity_; }

signals:
    void curveHovered(const QString& readout);

private:
    QLineSeries* addCurve(const QString& name, const QColor& colour, qreal width,
                          Qt::PenStyle style);
    void reportHover(QLineSeries* curve, QPointF point, bool entered);

    Quantity quantity_;
    QLogValueAxis* frequencyAxis_ = nullptr;
    QValueAxis* valueAxis_ = nullptr;
    QLineSeries* idealLow_ = nullptr;
    QLineSeries* idealHigh_ = nullptr;
    QLineSeries* idealSum_ = nullptr;
    QLineSeries* bandBottom_ = nullptr;
    QLineSeries* bandTop_ = nullptr;
    QAreaSeries* band_ = nullptr;
    QLineSeries* low_ = nullptr;
    QLineSeries* high_ = nullptr;
    QLineSeries* sum_ = nullptr;
    QLineSeries* minus6_ = nullptr;
};

} // namespace ui
