// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/crosshair_chart.hpp"

#include <QList>
#include <QPointF>

class QAreaSeries;
class QLineSeries;
class QCategoryAxis;
class QScatterSeries;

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

// A crossover's level, phase, sum or group delay over target/10 to 10 x target, with the
// target marked, read by a crosshair and zoomed as every CrosshairChart is.
class ResponseChart : public CrosshairChart {
    Q_OBJECT
public:
    // Level: both sections and the sum on a fixed dB scale. Phase: the same in degrees. Sum:
    // the sum alone on a dB scale that follows it, with its band. Delay: the sum's group delay,
    // in seconds, drawn in a unit that suits the target.
    enum class Quantity { Level, Phase, Sum, Delay };

    explicit ResponseChart(Quantity quantity, QWidget* parent = nullptr);

    // `highPassName` says how the high pass is wired ("High pass (inverted)"). Without a band
    // of its own, the Sum view keeps the last one, dimmed, until a new one comes.
    void showCurves(const ChartCurves& curves, double targetHertz, const QString& highPassName);
    // A new band for the curves shown, as showCurves would draw them with it; only what the
    // band changes is drawn again.
    void showBand(const QList<QPointF>& bottom, const QList<QPointF>& top);
    void clearCurves();

    Quantity quantity() const { return quantity_; }
    // Whether the band shown is an earlier one's, waiting for the new spread.
    bool bandDimmed() const { return bandDimmed_; }
    // The unit of the value axis ("dB", "°", "ms").
    QString unit() const { return unit_; }

protected:
    QString legendLabel(QAbstractSeries* series) const override;
    QList<QAbstractSeries*> legendGroup(QAbstractSeries* series) const override;

private:
    QLineSeries* addCurve(const QString& name, const QColor& colour, qreal width,
                          Qt::PenStyle style);
    void addBand();
    void addMarks();
    // Returns whether the range changed.
    bool setValueRange(const ChartCurves& curves);
    void fitTicks();
    void layOutNow();

    Quantity quantity_;
    QCategoryAxis* valueAxis_ = nullptr;
    QList<QLineSeries*> curves_; // every line, the band's edges included
    QLineSeries* idealLow_ = nullptr;
    QLineSeries* idealHigh_ = nullptr;
    QLineSeries* idealSum_ = nullptr;
    SumBand band_; // on the Sum chart
    QLineSeries* low_ = nullptr;
    QLineSeries* high_ = nullptr;
    QLineSeries* sum_ = nullptr;
    QLineSeries* minus6_ = nullptr;
    QLineSeries* target_ = nullptr;
    QScatterSeries* minus6Points_ = nullptr;
    bool bandDimmed_ = false;
    QString unit_;
    double unitSeconds_ = 1; // the Delay view's unit
    double targetHertz_ = 0;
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
