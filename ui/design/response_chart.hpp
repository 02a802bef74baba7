// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/crosshair.hpp"

#include <QChartView>
#include <QList>
#include <QPointF>

class QAreaSeries;
class QLineSeries;
class QLogValueAxis;
class QCategoryAxis;
class QScatterSeries;

namespace ui {

class FrequencyAxisLabels;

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

// A crossover's level, phase, sum or group delay over target/10 to 10 x target, on a
// logarithmic frequency axis labelled at 1-2-5 steps, with the target marked. A crosshair,
// moved by the pointer or the arrow keys, reads every curve shown at its frequency. The wheel
// and a band drawn with the mouse zoom in; a double click, the right button or 0 zoom out
// again. A legend entry's click hides or shows its curves.
class ResponseChart : public QChartView {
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
    // The area the curves are drawn in, in the view's coordinates.
    QRectF plotRect() const;

    // The crosshair's frequency, NaN while it is hidden, and what it reads.
    double crosshairHertz() const { return crosshair_.hertz(); }
    void setCrosshair(double hertz);
    QList<CurveReading> crosshairReadings() const { return crosshair_.readings(); }
    QStringList frequencyLabelTexts() const;
    // Whether the band shown is an earlier one's, waiting for the new spread.
    bool bandDimmed() const { return bandDimmed_; }
    // The unit of the value axis ("dB", "°", "ms").
    QString unit() const { return unit_; }
    void resetZoom();
    // Keeps the view wide enough for every legend entry whole, in a row under the plot or in a
    // column beside it: called whenever the legend changes or moves.
    void fitLegend();

signals:
    void readoutChanged(const QString& readout);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QLineSeries* addCurve(const QString& name, const QColor& colour, qreal width,
                          Qt::PenStyle style);
    void addBand();
    void addMarks();
    void connectLegend();
    void showLegend();
    // Returns whether the range changed.
    bool setValueRange(const ChartCurves& curves);
    void fitTicks();
    void layOutNow();
    void keepLinesDrawn();
    void markTarget();
    void zoomAround(double hertz, double factor);
    void announce();
    double hertzAt(QPointF viewPoint) const;

    Quantity quantity_;
    QLogValueAxis* frequencyAxis_ = nullptr;
    QCategoryAxis* valueAxis_ = nullptr;
    FrequencyAxisLabels* frequencyLabels_ = nullptr;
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
    QLineSeries* target_ = nullptr;
    QScatterSeries* minus6Points_ = nullptr;
    QStringList legendLabels_; // the entries the legend shows
    Crosshair crosshair_;
    bool bandDimmed_ = false;
    QString unit_;
    double unitSeconds_ = 1; // the Delay view's unit
    double targetHertz_ = 0;
    QPointF pressedAt_;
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
