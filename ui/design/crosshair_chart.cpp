// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/crosshair_chart.hpp"

#include "ui/design/frequency_axis.hpp"

#include <QApplication>
#include <QAreaSeries>
#include <QGraphicsLayout>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QRubberBand>
#include <QScatterSeries>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The least width of a chart, whatever its legend.
constexpr int leastWidth = 320;
// The arrow keys move the crosshair by a 48th of an octave, by a sixth with Shift; Page Up and
// Page Down by an octave.
constexpr double fineStep = 1.0 / 48;
// Eight fine steps, so both kinds of step land on the same grid.
constexpr double coarseStep = 1.0 / 6;
// A wheel notch or a + or − zooms by this much; never to less than this ratio of frequencies.
constexpr double zoomStep = 0.8;
// A ratio of 2 is one octave from edge to edge.
constexpr double narrowestZoom = 2;
// The legend entry of a hidden curve, faded.
constexpr int hiddenAlpha = 90;

} // namespace

CrosshairChart::CrosshairChart(QWidget* parent)
    // With a chart of its own from the start: one set later would leave the view's first chart
    // to nobody.
    : QChartView(new QChart(), parent)
    , frequencyAxis_(new QLogValueAxis(chart()))
    , crosshair_(chart()) {
    QChart* chart = this->chart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The whole view for the chart: no card with rounded corners inside it.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    setRenderHint(QPainter::Antialiasing);
    // The crosshair answers the pointer and the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, and the crosshair would not
    // follow a bare pointer.
    viewport()->setMouseTracking(true);
    // A horizontal band zooms in frequency alone and leaves the value axis as it is.
    setRubberBand(QChartView::HorizontalRubberBand);
    // Room for the axis titles and a few whole labels.
    setMinimumSize(leastWidth, 150);

    frequencyAxis_->setBase(10);
    frequencyAxis_->setLabelFormat("%g");
    // Eight ticks between powers of ten, at 2 to 9 times the lower one.
    frequencyAxis_->setMinorTickCount(8);
    frequencyAxis_->setTitleText("Frequency (Hz)");
    chart->addAxis(frequencyAxis_, Qt::AlignBottom);
    frequencyLabels_ = new FrequencyAxisLabels(chart, frequencyAxis_);
    // The line is placed in the chart's coordinates, so it must be mapped again whenever the plot
    // moves or changes size, and likewise below when the range changes.
    connect(chart, &QChart::plotAreaChanged, this, [this] { crosshair_.redraw(); });
    connect(frequencyAxis_, &QLogValueAxis::rangeChanged, this, [this] { crosshair_.redraw(); });
}

// Only a changed span resets the zoom, so new curves over the same frequencies leave the user's
// view alone. `home` is taken either way.
void CrosshairChart::setSpan(double lowest, double highest, double home) {
    home_ = home;
    if (lowest != lowest_ || highest != highest_) {
        lowest_ = lowest;
        highest_ = highest;
        resetZoom();
    }
}

// The pointers are kept, not the points, so the series must live until the next call replaces
// them.
void CrosshairChart::readCurves(QXYSeries* reference, const QList<QLineSeries*>& curves) {
    reference_ = reference;
    crosshair_.setReference(reference);
    crosshair_.setCurves(curves);
}

// The series joins the chart before its axes are attached, as Qt Charts requires; `valueAxis` must
// already be in the chart for the same reason.
QScatterSeries* CrosshairChart::addMinus6Points(const QColor& colour, QAbstractAxis* valueAxis) {
    auto* points = new QScatterSeries(chart());
    points->setName("−6 dB points");
    points->setMarkerSize(8);
    points->setColor(colour);
    points->setBorderColor(Qt::white);
    chart()->addSeries(points);
    points->attachAxis(frequencyAxis_);
    points->attachAxis(valueAxis);
    return points;
}

// Only the area is added to the chart, so the two edges get no legend entries. They are children
// of the chart, which deletes them, and are returned for the caller to fill.
CrosshairChart::SumBand CrosshairChart::addSumBand(QAbstractAxis* valueAxis) {
    auto* bottom = new QLineSeries(chart());
    bottom->setName("5th percentile");
    auto* top = new QLineSeries(chart());
    top->setName("95th percentile");
    auto* area = new QAreaSeries(top, bottom);
    area->setName("Sum, 5th to 95th percentile");
    area->setPen(Qt::NoPen);
    area->setBrush(QColor(230, 120, 0, 150));
    chart()->addSeries(area);
    area->attachAxis(frequencyAxis_);
    area->attachAxis(valueAxis);
    return {bottom, top, area};
}

void CrosshairChart::dimSumBand(QAreaSeries* band, bool dimmed) {
    band->setOpacity(dimmed ? 0.35 : 1.0);
}

QString CrosshairChart::legendLabel(QAbstractSeries* series) const {
    return series->name();
}

// The series that one legend entry shows and hides together. Null members are allowed, as
// connectLegend skips them.
QList<QAbstractSeries*> CrosshairChart::legendGroup(QAbstractSeries* series) const {
    return {series};
}

void CrosshairChart::showLegend() {
    legendLabels_.clear();
    for (QLegendMarker* marker : chart()->legend()->markers()) {
        QAbstractSeries* series = marker->series();
        const QString label = legendLabel(series);
        // Qt Charts hides the marker of a hidden series. Showing it again keeps the entry there to
        // be clicked, so this must run after each change of visibility.
        marker->setVisible(!label.isEmpty());
        if (!label.isEmpty()) {
            marker->setLabel(label);
            legendLabels_ << label;
        }
        // The alpha is set both ways, so a curve shown again loses its fading.
        QColor colour = marker->labelBrush().color();
        colour.setAlpha(series->isVisible() ? 255 : hiddenAlpha);
        marker->setLabelBrush(colour);
    }
    fitLegend();
}

// Keeps the chart wide enough for whole labels. With the legend below, entries of 150 and 200
// pixels need a row of 350, and the margins of 4 on each side and the frame come on top. Beside
// the plot the entries are stacked, so only the widest counts, plus room for the plot.
void CrosshairChart::fitLegend() {
    const QLegend* legend = chart()->legend();
    const QFontMetrics metrics(legend->font());
    // An entry is its marker, a square of the text's height, the label and the room around.
    const int room = metrics.height() + 4 * metrics.averageCharWidth();
    int row = 0;
    int widest = 0;
    for (const QString& label : std::as_const(legendLabels_)) {
        const int entry = metrics.horizontalAdvance(label) + room;
        row += entry;
        widest = std::max(widest, entry);
    }
    // Beside the legend, a plot of a few decades' labels at least.
    const int besidePlot = metrics.horizontalAdvance("00000 00000 00000 00000");
    const bool below = legend->alignment() & (Qt::AlignBottom | Qt::AlignTop);
    const QMargins margins = chart()->margins();
    const int width =
        (below ? row : widest + besidePlot) + margins.left() + margins.right() + 2 * frameWidth();
    setMinimumWidth(std::max(width, leastWidth));
}

// Connects the markers that exist now, so it belongs after the series are added. A second call
// would connect the same markers twice, and a click would then toggle twice.
void CrosshairChart::connectLegend() {
    for (QLegendMarker* marker : chart()->legend()->markers()) {
        connect(marker, &QLegendMarker::clicked, this, [this, marker] {
            // Read once, before the loop, from the series clicked: the whole group ends in the
            // same state even if its members differed.
            const bool show = !marker->series()->isVisible();
            for (QAbstractSeries* each : legendGroup(marker->series())) {
                if (each != nullptr) {
                    each->setVisible(show);
                }
            }
            showLegend();
            // The readout leaves out hidden curves, so it changes with them.
            announce();
        });
    }
}

// The plot's box in the view's own coordinates, the ones mouse events use.
QRectF CrosshairChart::plotRect() const {
    return mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect();
}

QStringList CrosshairChart::frequencyLabelTexts() const {
    return frequencyLabels_->texts();
}

// Held to the whole span, not to the zoomed range, so the arrow keys can take it out of sight.
// With no reference points or a frequency that is not finite it is hidden, and the readout sent is
// empty.
void CrosshairChart::setCrosshair(double hertz) {
    if (reference_ == nullptr || reference_->count() == 0 || !std::isfinite(hertz)) {
        crosshair_.place(std::nan(""));
    } else {
        crosshair_.place(std::clamp(hertz, lowest_, highest_));
    }
    announce();
}

void CrosshairChart::hideCrosshair() {
    crosshair_.place(std::nan(""));
    emit readoutChanged(QString());
}

void CrosshairChart::announce() {
    emit readoutChanged(crosshair_.readout());
}

// The reverse of the mapping in Crosshair::redraw, through the same reference series; the position
// is rounded to whole pixels first.
double CrosshairChart::hertzAt(QPointF viewPoint) const {
    return chart()
        ->mapToValue(chart()->mapFromScene(mapToScene(viewPoint.toPoint())), reference_)
        .x();
}

void CrosshairChart::resetZoom() {
    // A logarithmic axis cannot start at zero, so nothing is set until setSpan has given a
    // positive span.
    if (lowest_ > 0) {
        frequencyAxis_->setRange(lowest_, highest_);
    }
}

// Works in log frequency and scales both distances from `hertz` alike, so that frequency stays
// where it is on screen. Around 1000 Hz, a range of 100 to 10000 Hz at factor 0.8 becomes about
// 158 to 6310 Hz.
void CrosshairChart::zoomAround(double hertz, double factor) {
    if (!(lowest_ > 0) || !std::isfinite(hertz)) {
        return;
    }
    const double lowest = std::log(lowest_);
    const double highest = std::log(highest_);
    const double middle = std::log(hertz);
    double low = middle - (middle - std::log(frequencyAxis_->min())) * factor;
    double high = middle + (std::log(frequencyAxis_->max()) - middle) * factor;
    // A step that would go below the narrowest range is dropped whole, not cut short.
    if (high - low < std::log(narrowestZoom)) {
        return;
    }
    if (high - low >= highest - lowest) {
        resetZoom();
        return;
    }
    // Within the curves: a side beyond them is moved in, the width kept.
    const double shift = low < lowest ? lowest - low : high > highest ? highest - high : 0;
    // One shift in log terms multiplies both ends alike: over a span from 20 Hz, a range of 10 to
    // 1000 Hz becomes 20 to 2000 Hz.
    frequencyAxis_->setRange(std::exp(low + shift), std::exp(high + shift));
}

void CrosshairChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    // Outside the plot the crosshair stays where it was last.
    if (plotRect().contains(event->position())) {
        setCrosshair(hertzAt(event->position()));
    }
}

void CrosshairChart::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->position();
    QChartView::mousePressEvent(event);
}

void CrosshairChart::mouseReleaseEvent(QMouseEvent* event) {
    // Not passed on, since QChartView would zoom out by its own step here.
    if (event->button() == Qt::RightButton) {
        resetZoom();
        event->accept();
        return;
    }
    // A click is no band: the view would zoom into the width of the pointer.
    if (event->button() == Qt::LeftButton &&
        (event->position() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        // The base class drew the band on the press, and its release handler is skipped below, so
        // it is hidden here.
        if (auto* band = findChild<QRubberBand*>()) {
            band->hide();
        }
        // Calls past QChartView, whose handler does the zooming, to the class above it.
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void CrosshairChart::mouseDoubleClickEvent(QMouseEvent* event) {
    resetZoom();
    event->accept();
}

void CrosshairChart::wheelEvent(QWheelEvent* event) {
    // A wheel notch is 120 units. Two notches forward give 0.8 squared, or 0.64 of the width; one
    // back gives 1.25 times it. Finer devices send fractions of a notch, which work the same way.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) {
        zoomAround(hertzAt(event->position()), std::pow(zoomStep, notches));
    }
    event->accept();
}

void CrosshairChart::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // While the crosshair is hidden, the zoom keys work around home.
    const double here = std::isfinite(crosshair_.hertz()) ? crosshair_.hertz() : home_;
    // Steps multiply the frequency: from 1000 Hz, Page Up gives 2000 Hz and Shift with Right about
    // 1122 Hz.
    double octaves = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        octaves = shift ? -coarseStep : -fineStep;
        break;
    case Qt::Key_Right:
        octaves = shift ? coarseStep : fineStep;
        break;
    case Qt::Key_PageDown:
        octaves = -1;
        break;
    case Qt::Key_PageUp:
        octaves = 1;
        break;
    case Qt::Key_Home:
        setCrosshair(home_);
        return;
    case Qt::Key_Plus:
    // On many keyboards + is Shift with =, so the plain key zooms in too.
    case Qt::Key_Equal:
        zoomAround(here, zoomStep);
        return;
    case Qt::Key_Minus:
        zoomAround(here, 1 / zoomStep);
        return;
    case Qt::Key_0:
        resetZoom();
        return;
    default:
        QChartView::keyPressEvent(event);
        return;
    }
    // The first press shows it at home.
    setCrosshair(std::isfinite(crosshair_.hertz()) ? here * std::exp2(octaves) : here);
}

void CrosshairChart::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    // A crosshair already placed keeps its frequency when the focus returns.
    if (!std::isfinite(crosshair_.hertz())) {
        setCrosshair(home_);
    }
}

} // namespace ui
