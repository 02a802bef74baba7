// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/crosshair.hpp"

#include <QChartView>
#include <QPointF>
#include <QStringList>

class QAbstractAxis;
class QAbstractSeries;
class QAreaSeries;
class QLineSeries;
class QLogValueAxis;
class QScatterSeries;

namespace ui {

class FrequencyAxisLabels;

// A chart over a span of frequencies on a logarithmic axis labelled at 1-2-5 steps, with a
// crosshair that reads every curve shown at its frequency, moved by the pointer or the arrow
// keys. The wheel and a band drawn with the mouse zoom in; a double click, the right button or
// 0 zoom out again. A legend entry's click hides or shows its curves.
class CrosshairChart : public QChartView {
    Q_OBJECT
public:
    // The area the curves are drawn in, in the view's coordinates.
    QRectF plotRect() const;

    // The crosshair's frequency, NaN while it is hidden, and what it reads.
    double crosshairHertz() const { return crosshair_.hertz(); }
    void setCrosshair(double hertz);
    QList<CurveReading> crosshairReadings() const { return crosshair_.readings(); }
    QStringList frequencyLabelTexts() const;
    void resetZoom();
    // Keeps the view wide enough for every legend entry whole, in a row under the plot or in a
    // column beside it: called whenever the legend changes or moves.
    void fitLegend();

signals:
    void readoutChanged(const QString& readout);

protected:
    explicit CrosshairChart(QWidget* parent);

    // The frequencies the curves span, and where the crosshair starts and Home takes it. A new
    // span undoes the zoom.
    void setSpan(double lowest, double highest, double home);
    // The curves the crosshair reads and maps its frequency by.
    void readCurves(QXYSeries* reference, const QList<QLineSeries*>& curves);
    QLogValueAxis* frequencyAxis() const { return frequencyAxis_; }
    // Dots at the points where curves are 6.02 dB down, on the frequency axis and `valueAxis`.
    QScatterSeries* addMinus6Points(const QColor& colour, QAbstractAxis* valueAxis);
    // The 5th to 95th percentile band of the sum, on the frequency axis and `valueAxis`, behind
    // the curves added after it; its edges are not the chart's series but the area's.
    struct SumBand {
        QLineSeries* bottom = nullptr;
        QLineSeries* top = nullptr;
        QAreaSeries* area = nullptr;
    };
    SumBand addSumBand(QAbstractAxis* valueAxis);
    // An earlier spread's band, kept until the new one is worked out, is drawn faded. By its
    // opacity rather than its fill: a new fill lays out the legend and so the whole chart again.
    static void dimSumBand(QAreaSeries* band, bool dimmed);
    // The unit the readout gives the values in.
    void setReadoutUnit(const QString& unit) { crosshair_.setUnit(unit); }
    void announce();
    // Hides it and says so.
    void hideCrosshair();

    // Every legend entry's click connected, once the curves are added.
    void connectLegend();
    // The entries named, a hidden curve's faded.
    void showLegend();
    // A curve's legend entry; none where empty.
    virtual QString legendLabel(QAbstractSeries* series) const;
    // The curves a legend entry's click hides or shows with its own.
    virtual QList<QAbstractSeries*> legendGroup(QAbstractSeries* series) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void zoomAround(double hertz, double factor);
    double hertzAt(QPointF viewPoint) const;

    QLogValueAxis* frequencyAxis_;
    FrequencyAxisLabels* frequencyLabels_ = nullptr;
    Crosshair crosshair_;
    QXYSeries* reference_ = nullptr;
    QStringList legendLabels_; // the entries the legend shows
    double lowest_ = 0;
    double highest_ = 0;
    double home_ = 0;
    QPointF pressedAt_;
};

} // namespace ui
