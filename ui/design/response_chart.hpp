// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>

class QAreaSeries;
class QLineSeries;
class QLogValueAxis;
class QCategoryAxis;

namespace ui {

// The curves of one chart: the selected build's low pass, high pass and sum, the ideal
// crossover behind them, and the 5th to 95th percentile band of the sum. A chart draws the
// ones it shows.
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

// A crossover's level, phase or sum over target/10 to 10 x target, on a logarithmic frequency
// axis. Hovering a curve reports the curve, the frequency and the value there. The value axis
// has as many ticks as its height holds with whole labels.
class ResponseChart : public QChartView {
    Q_OBJECT
public:
    // Level: both sections and the sum on a fixed dB scale. Phase: the same in degrees. Sum:
    // the sum alone on a dB scale that follows it, with its band.
    enum class Quantity { Level, Phase, Sum };

    explicit ResponseChart(Quantity quantity, QWidget* parent = nullptr);

    // `highPassName` says how the high pass is wired ("High pass (inverted)").
    void showCurves(const ChartCurves& curves, double targetHertz, const QString& highPassName);
    void clearCurves();

    Quantity quantity() const { return quantity_; }
    // The area the curves are drawn in, in the view's coordinates.
    QRectF plotRect() const;

signals:
    void curveHovered(const QString& readout);

private:
    QLineSeries* addCurve(const QString& name, const QColor& colour, qreal width,
                          Qt::PenStyle style);
    void addBand();
    void reportHover(QLineSeries* curve, QPointF point, bool entered);
    void setValueRange(const ChartCurves& curves);
    void fitTicks();

    Quantity quantity_;
    QLogValueAxis* frequencyAxis_ = nullptr;
    QCategoryAxis* valueAxis_ = nullptr;
    QList<QLineSeries*> curves_; // every line, the band's edges included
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
    // The steps the value axis may take, finest first, and the range it spans.
    QList<double> steps_;
    double bottom_ = 0;
    double top_ = 1;
    double step_ = 0; // the step the labels are at; 0 before there are any
};

// A number for a reader: fixed form with `decimals` where that is short and shows the value,
// exponent form otherwise ("1e-308", "5.6e+303").
QString readableNumber(double value, int decimals);

} // namespace ui
