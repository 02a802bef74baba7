// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/response_chart.hpp"

#include "ui/design/curve_math.hpp"
#include "ui/design/frequency_axis.hpp"

#include "calc/number_text.hpp"

#include <QApplication>
#include <QAreaSeries>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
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

const QColor lowColour(0, 90, 181);
const QColor highColour(220, 50, 32);
const QColor sumColour(0, 0, 0);
const QColor idealColour(150, 150, 150);
const QColor bandColour(230, 120, 0, 150);
// An earlier spread's band, kept until the new one is worked out.
const QColor dimBandColour(160, 160, 160, 70);
const QColor markColour(0, 128, 0);

constexpr double minus6Decibels = -6.0206;
// The level axis: deep enough to show the slopes an octave or two out.
constexpr double levelBottom = -48;
constexpr double levelTop = 6;
// The sum's axis spans at least this much either side of 0 dB, so that a flat sum reads as
// flat and its band as a band.
constexpr double sumSpan = 1;
// What a value label needs beyond its line of text: the axis's padding above and below it,
// and a little to spare for rounding.
constexpr double labelRoom = 12;
// The arrow keys move the crosshair by a 48th of an octave, by a sixth with Shift; Page Up and
// Page Down by an octave.
constexpr double fineStep = 1.0 / 48;
constexpr double coarseStep = 1.0 / 6;
// A wheel notch or a + or − zooms by this much; never to less than this ratio of frequencies.
constexpr double zoomStep = 0.8;
constexpr double narrowestZoom = 2;
// The legend entry of a hidden curve, faded.
constexpr int hiddenAlpha = 90;

QString unitOf(ResponseChart::Quantity quantity) {
    switch (quantity) {
    case ResponseChart::Quantity::Phase:
        return "°";
    case ResponseChart::Quantity::Delay:
        return "s";
    default:
        return "dB";
    }
}

QString valueTitle(ResponseChart::Quantity quantity, const QString& unit) {
    switch (quantity) {
    case ResponseChart::Quantity::Level:
        return "Level (dB)";
    case ResponseChart::Quantity::Phase:
        return "Phase (°)";
    case ResponseChart::Quantity::Sum:
        return "Sum (dB)";
    case ResponseChart::Quantity::Delay:
        return QString("Delay (%1)").arg(unit);
    }
    return {};
}

QList<double> stepsOf(ResponseChart::Quantity quantity) {
    switch (quantity) {
    case ResponseChart::Quantity::Level:
        return {6, 12, 24, 48};
    case ResponseChart::Quantity::Phase:
        return {45, 90, 180, 360, 720};
    default:
        return {0.1, 0.2, 0.25, 0.5, 1, 2, 5, 10, 20, 50, 100};
    }
}

// Steps of 1, 2 and 5 times `base` and on, finest first.
QList<double> roundSteps(double base) {
    QList<double> steps;
    for (double decade = base; steps.size() < 12; decade *= 10) {
        steps << decade << 2 * decade << 5 * decade;
    }
    return steps;
}

// The unit that shows a group delay of about a period of `hertz` as a number from 0.1 to
// 1000: seconds, milliseconds and so on; powers of ten beyond them.
std::pair<double, QString> delayUnit(double hertz) {
    static const char* const names[] = {"s", "ms", "µs", "ns", "ps", "fs"};
    const int exponent = 3 * int(std::floor(std::log10(1 / hertz) / 3));
    const int index = -exponent / 3;
    const QString name = exponent <= 0 && index < int(std::size(names))
                             ? QString(names[index])
                             : QString("1e%1 s").arg(exponent);
    return {std::pow(10.0, exponent), name};
}

QList<QPointF> scaled(QList<QPointF> points, double divisor) {
    for (QPointF& point : points) {
        point.ry() /= divisor;
    }
    return points;
}

} // namespace

QString readableNumber(double value, int decimals) {
    return QString::fromStdString(calc::readableText(value, decimals));
}

ResponseChart::ResponseChart(Quantity quantity, QWidget* parent)
    // With a chart of its own from the start: one set later would leave the view's first chart
    // to nobody.
    : QChartView(new QChart(), parent)
    , quantity_(quantity)
    , crosshair_(chart())
    , unit_(unitOf(quantity))
    , steps_(stepsOf(quantity)) {
    QChart* chart = this->chart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The whole view for the chart: no card with rounded corners inside it.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    setRenderHint(QPainter::Antialiasing);
    // Unindexed: with every change the grid, the labels and the curves move, and keeping an
    // index of them asks each grid line for its stroked outline again, which costs more than
    // looking through the few hundred items when a pass draws or a click lands.
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    // The crosshair answers the pointer and the arrow keys.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    setRubberBand(QChartView::HorizontalRubberBand);
    // Room for the axis titles and a few whole labels.
    setMinimumSize(leastWidth, 150);

    frequencyAxis_ = new QLogValueAxis(chart);
    frequencyAxis_->setBase(10);
    frequencyAxis_->setLabelFormat("%g");
    frequencyAxis_->setMinorTickCount(8);
    frequencyAxis_->setTitleText("Frequency (Hz)");
    chart->addAxis(frequencyAxis_, Qt::AlignBottom);
    frequencyLabels_ = new FrequencyAxisLabels(chart, frequencyAxis_);

    // Labels of our own at exact multiples of the step: ticks that Qt adds up step by step
    // drift, and a 0 would read "-0.0".
    valueAxis_ = new QCategoryAxis(chart);
    valueAxis_->setTitleText(valueTitle(quantity, unit_));
    valueAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart->addAxis(valueAxis_, Qt::AlignLeft);
    if (quantity == Quantity::Level) {
        bottom_ = levelBottom;
        top_ = levelTop;
    } else if (quantity == Quantity::Sum) {
        bottom_ = -sumSpan;
        top_ = sumSpan;
    }
    valueAxis_->setRange(bottom_, top_);

    // Added back to front: the ideal crossover and the band lie behind the build's curves, and
    // the sum under the sections, whose dashes show it through where they are in phase with it.
    const bool sections = quantity == Quantity::Level || quantity == Quantity::Phase;
    if (sections) {
        idealLow_ = addCurve("Ideal low pass", idealColour, 1, Qt::SolidLine);
        idealHigh_ = addCurve("Ideal high pass", idealColour, 1, Qt::SolidLine);
    }
    idealSum_ = addCurve("Ideal sum", idealColour, 1, Qt::SolidLine);
    if (quantity == Quantity::Sum) {
        addBand();
    }
    sum_ = addCurve("Sum", sumColour, sections ? 3 : 2, Qt::SolidLine);
    if (sections) {
        low_ = addCurve("Low pass", lowColour, 2, Qt::DashLine);
        high_ = addCurve("High pass", highColour, 2, Qt::DotLine);
    }
    if (quantity == Quantity::Level) {
        minus6_ = addCurve("−6.02 dB", markColour, 1, Qt::DashDotLine);
    }
    addMarks();
    crosshair_.setReference(sum_);
    QList<QLineSeries*> read;
    for (QLineSeries* curve :
         {low_, high_, sum_, idealLow_, idealHigh_, idealSum_, minus6_, bandBottom_, bandTop_}) {
        if (curve != nullptr) {
            read << curve;
        }
    }
    crosshair_.setCurves(read);
    showLegend();
    connectLegend();
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        fitTicks();
        crosshair_.redraw();
        keepLinesDrawn();
    });
    connect(frequencyAxis_, &QLogValueAxis::rangeChanged, this, [this] { crosshair_.redraw(); });
    fitTicks();
}

QLineSeries* ResponseChart::addCurve(const QString& name, const QColor& colour, qreal width,
                                     Qt::PenStyle style) {
    auto* curve = new QLineSeries(chart());
    curve->setName(name);
    QPen pen(colour, width, style);
    pen.setCosmetic(true);
    curve->setPen(pen);
    chart()->addSeries(curve);
    curve->attachAxis(frequencyAxis_);
    curve->attachAxis(valueAxis_);
    curves_ << curve;
    return curve;
}

void ResponseChart::addBand() {
    bandBottom_ = new QLineSeries(chart());
    bandBottom_->setName("5th percentile");
    bandTop_ = new QLineSeries(chart());
    bandTop_->setName("95th percentile");
    band_ = new QAreaSeries(bandTop_, bandBottom_);
    band_->setName("Sum, 5th to 95th percentile");
    band_->setPen(Qt::NoPen);
    band_->setBrush(bandColour);
    chart()->addSeries(band_);
    band_->attachAxis(frequencyAxis_);
    band_->attachAxis(valueAxis_);
    curves_ << bandBottom_ << bandTop_;
}

// The target as a line across the plot, and on the level chart the points where each section
// is 6.02 dB down.
void ResponseChart::addMarks() {
    target_ = addCurve("Target", markColour, 1, Qt::DotLine);
    if (quantity_ == Quantity::Level) {
        minus6Points_ = new QScatterSeries(chart());
        minus6Points_->setName("−6 dB points");
        minus6Points_->setMarkerSize(8);
        minus6Points_->setColor(markColour);
        minus6Points_->setBorderColor(Qt::white);
        chart()->addSeries(minus6Points_);
        minus6Points_->attachAxis(frequencyAxis_);
        minus6Points_->attachAxis(valueAxis_);
    }
}

// One legend entry for the ideal crossover, so that the legend fits a narrow chart, none for
// the marks, and a hidden curve's entry faded.
void ResponseChart::showLegend() {
    legendLabels_.clear();
    QLineSeries* firstIdeal = idealLow_ != nullptr ? idealLow_ : idealSum_;
    for (QLegendMarker* marker : chart()->legend()->markers()) {
        QAbstractSeries* series = marker->series();
        const bool merged = (series == idealHigh_ || series == idealSum_) && series != firstIdeal;
        const bool listed = !merged && series != target_ && series != minus6Points_;
        marker->setVisible(listed);
        if (series == firstIdeal) {
            marker->setLabel("Ideal crossover");
        }
        if (listed) {
            legendLabels_ << marker->label();
        }
        QColor colour = marker->labelBrush().color();
        colour.setAlpha(series->isVisible() ? 255 : hiddenAlpha);
        marker->setLabelBrush(colour);
    }
    fitLegend();
}

void ResponseChart::fitLegend() {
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

void ResponseChart::connectLegend() {
    for (QLegendMarker* marker : chart()->legend()->markers()) {
        connect(marker, &QLegendMarker::clicked, this, [this, marker] {
            QAbstractSeries* series = marker->series();
            const bool show = !series->isVisible();
            QList<QAbstractSeries*> group{series};
            if (series == idealLow_ || (series == idealSum_ && idealLow_ == nullptr)) {
                group = {idealLow_, idealHigh_, idealSum_};
            } else if (series == band_) {
                group << bandTop_ << bandBottom_;
            }
            for (QAbstractSeries* each : group) {
                if (each != nullptr) {
                    each->setVisible(show);
                }
            }
            showLegend();
            announce();
        });
    }
}

QRectF ResponseChart::plotRect() const {
    return mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect();
}

QStringList ResponseChart::frequencyLabelTexts() const {
    return frequencyLabels_->texts();
}

void ResponseChart::showCurves(const ChartCurves& given, double targetHertz,
                               const QString& highPassName) {
    const bool keepBand = band_ != nullptr && given.bandTop.isEmpty() && bandTop_->count() > 0;
    const QList<QPointF> keptTop = keepBand ? bandTop_->points() : QList<QPointF>();
    const QList<QPointF> keptBottom = keepBand ? bandBottom_->points() : QList<QPointF>();
    const double crosshair = crosshair_.hertz();
    // Emptied first, so that the new ranges are not worked out again for the old points.
    clearCurves();
    ChartCurves curves = given;
    // The kept band counts for the range, so that the new one, when it spans the same, is drawn
    // alone rather than with the whole chart laid out again.
    if (keepBand) {
        curves.bandBottom = keptBottom;
        curves.bandTop = keptTop;
    }
    if (quantity_ == Quantity::Delay) {
        const auto [seconds, name] = delayUnit(targetHertz);
        unitSeconds_ = seconds;
        unit_ = name;
        valueAxis_->setTitleText(valueTitle(quantity_, unit_));
        for (QList<QPointF>* points : {&curves.sum, &curves.idealSum}) {
            *points = scaled(*points, unitSeconds_);
        }
    }
    crosshair_.setUnit(unit_);
    // The axes follow the target; a zoom stays while the target does.
    if (targetHertz != targetHertz_) {
        targetHertz_ = targetHertz;
        resetZoom();
    }
    setValueRange(curves);
    if (high_ != nullptr && high_->name() != highPassName) {
        high_->setName(highPassName);
        showLegend();
    }
    const std::pair<QLineSeries*, const QList<QPointF>*> filled[] = {
        {idealLow_, &curves.idealLow},
        {idealHigh_, &curves.idealHigh},
        {idealSum_, &curves.idealSum},
        {low_, &curves.low},
        {high_, &curves.high},
        {sum_, &curves.sum},
        {bandBottom_, &curves.bandBottom},
        {bandTop_, &curves.bandTop}};
    for (auto [curve, points] : filled) {
        if (curve != nullptr) {
            curve->replace(*points);
        }
    }
    if (band_ != nullptr) {
        bandDimmed_ = keepBand;
        band_->setBrush(keepBand ? dimBandColour : bandColour);
    }
    if (minus6_ != nullptr) {
        minus6_->replace({{targetHertz / 10, minus6Decibels}, {targetHertz * 10, minus6Decibels}});
    }
    if (minus6Points_ != nullptr) {
        for (const QList<QPointF>* section : {&curves.low, &curves.high}) {
            const double hertz = crossingOf(*section, minus6Decibels);
            if (std::isfinite(hertz)) {
                minus6Points_->append(hertz, minus6Decibels);
            }
        }
    }
    target_->replace({{targetHertz, bottom_}, {targetHertz, top_}});
    layOutNow();
    // Read on where the keyboard left it.
    if (hasFocus() && std::isfinite(crosshair)) {
        setCrosshair(crosshair);
    }
}

void ResponseChart::showBand(const QList<QPointF>& bottom, const QList<QPointF>& top) {
    if (band_ == nullptr) {
        return;
    }
    const double crosshair = crosshair_.hertz();
    crosshair_.place(std::nan(""));
    emit readoutChanged(QString());
    ChartCurves curves;
    curves.sum = sum_->points();
    curves.idealSum = idealSum_->points();
    curves.bandBottom = bottom;
    curves.bandTop = top;
    // Where the range stays, the axes, their labels and the target's line stay too.
    const bool newRange = setValueRange(curves);
    bandBottom_->replace(bottom);
    bandTop_->replace(top);
    bandDimmed_ = false;
    band_->setBrush(bandColour);
    if (newRange) {
        target_->replace({{targetHertz_, bottom_}, {targetHertz_, top_}});
    }
    layOutNow();
    if (hasFocus() && std::isfinite(crosshair)) {
        setCrosshair(crosshair);
    }
}

void ResponseChart::layOutNow() {
    // Laid out now rather than on a later pass of the event loop, which would draw the chart a
    // second time after this change's own drawing: the chart, then its legend, whose entries
    // follow a curve's new name or the band's new colour in the room the chart gave it.
    chart()->layout()->activate();
    chart()->legend()->layout()->activate();
    keepLinesDrawn();
}

bool ResponseChart::setValueRange(const ChartCurves& curves) {
    if (quantity_ == Quantity::Level) {
        return false;
    }
    double lowest = quantity_ == Quantity::Sum ? -sumSpan : 0;
    double highest = quantity_ == Quantity::Sum ? sumSpan : 0;
    const QList<QPointF>* shown[] = {&curves.sum, &curves.idealSum, &curves.bandBottom,
                                     &curves.bandTop};
    const QList<QPointF>* phases[] = {&curves.low, &curves.high, &curves.idealLow,
                                      &curves.idealHigh};
    const auto widen = [&lowest, &highest](const QList<QPointF>& points) {
        for (const QPointF& point : points) {
            if (std::isfinite(point.y())) {
                lowest = std::min(lowest, point.y());
                highest = std::max(highest, point.y());
            }
        }
    };
    for (const QList<QPointF>* points : shown) {
        widen(*points);
    }
    if (quantity_ == Quantity::Phase) {
        for (const QList<QPointF>* points : phases) {
            widen(*points);
        }
    }
    // Whole multiples of 45 degrees, of a quarter dB, or of a round step of the delay.
    double unit = quantity_ == Quantity::Phase ? 45 : 0.25;
    QList<double> steps = steps_;
    if (quantity_ == Quantity::Delay) {
        const double span = highest > lowest ? highest - lowest : 1;
        unit = std::pow(10.0, std::floor(std::log10(span / 20)));
        steps = roundSteps(unit);
    }
    const double bottom = unit * std::floor(lowest / unit);
    const double top = unit * std::ceil(highest / unit);
    // The same axis and labels as before: nothing to lay out again.
    if (bottom == bottom_ && top == top_ && steps == steps_ && step_ != 0) {
        return false;
    }
    steps_ = steps;
    bottom_ = bottom;
    top_ = top;
    valueAxis_->setRange(bottom_, top_);
    step_ = 0;
    fitTicks();
    return true;
}

void ResponseChart::fitTicks() {
    const double height = chart()->plotArea().height();
    const double line = QFontMetricsF(valueAxis_->labelsFont()).height() + labelRoom;
    const int fits = std::max(2, int(height / line));
    // The finest step whose labels all fit whole.
    double chosen = steps_.back();
    for (double step : steps_) {
        if ((top_ - bottom_) / step + 1 <= fits) {
            chosen = step;
            break;
        }
    }
    if (chosen == step_) {
        return;
    }
    step_ = chosen;
    // As many decimals as the step has.
    int decimals = 0;
    while (decimals < 3 && std::fabs(chosen * std::pow(10.0, decimals) -
                                     std::round(chosen * std::pow(10.0, decimals))) > 1e-9) {
        ++decimals;
    }
    for (const QString& label : valueAxis_->categoriesLabels()) {
        valueAxis_->remove(label);
    }
    valueAxis_->setStartValue(bottom_);
    for (auto k = std::ceil(bottom_ / chosen - 1e-9); k * chosen <= top_ + 1e-9; ++k) {
        valueAxis_->append(QString::number(k * chosen + 0.0, 'f', decimals), k * chosen);
    }
}

void ResponseChart::keepLinesDrawn() {
    // The grid's lines, antialiased and some dashed, take most of the time a chart is drawn.
    // Each kept drawn in a pixmap of its own, they are drawn anew only where they move, not
    // each time a curve or the band over them changes.
    for (QGraphicsItem* item : scene()->items()) {
        if (item->type() == QGraphicsLineItem::Type &&
            item->cacheMode() != QGraphicsItem::DeviceCoordinateCache) {
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        }
    }
}

void ResponseChart::clearCurves() {
    for (QLineSeries* curve : std::as_const(curves_)) {
        curve->clear();
    }
    if (minus6Points_ != nullptr) {
        minus6Points_->clear();
    }
    bandDimmed_ = false;
    crosshair_.place(std::nan(""));
    emit readoutChanged(QString());
}

void ResponseChart::setCrosshair(double hertz) {
    if (sum_->count() == 0 || !std::isfinite(hertz)) {
        crosshair_.place(std::nan(""));
    } else {
        crosshair_.place(std::clamp(hertz, targetHertz_ / 10, targetHertz_ * 10));
    }
    announce();
}

void ResponseChart::announce() {
    emit readoutChanged(crosshair_.readout());
}

double ResponseChart::hertzAt(QPointF viewPoint) const {
    return chart()->mapToValue(chart()->mapFromScene(mapToScene(viewPoint.toPoint())), sum_).x();
}

void ResponseChart::resetZoom() {
    if (targetHertz_ > 0) {
        frequencyAxis_->setRange(targetHertz_ / 10, targetHertz_ * 10);
    }
}

void ResponseChart::zoomAround(double hertz, double factor) {
    if (!(targetHertz_ > 0) || !std::isfinite(hertz)) {
        return;
    }
    const double lowest = std::log(targetHertz_ / 10);
    const double highest = std::log(targetHertz_ * 10);
    const double middle = std::log(hertz);
    double low = middle - (middle - std::log(frequencyAxis_->min())) * factor;
    double high = middle + (std::log(frequencyAxis_->max()) - middle) * factor;
    if (high - low < std::log(narrowestZoom)) {
        return;
    }
    if (high - low >= highest - lowest) {
        resetZoom();
        return;
    }
    // Within the curves: a side beyond them is moved in, the width kept.
    const double shift = low < lowest ? lowest - low : high > highest ? highest - high : 0;
    frequencyAxis_->setRange(std::exp(low + shift), std::exp(high + shift));
}

void ResponseChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    if (plotRect().contains(event->position())) {
        setCrosshair(hertzAt(event->position()));
    }
}

void ResponseChart::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->position();
    QChartView::mousePressEvent(event);
}

void ResponseChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        resetZoom();
        event->accept();
        return;
    }
    // A click is no band: the view would zoom into the width of the pointer.
    if (event->button() == Qt::LeftButton &&
        (event->position() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        if (auto* band = findChild<QRubberBand*>()) {
            band->hide();
        }
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    QChartView::mouseReleaseEvent(event);
}

void ResponseChart::mouseDoubleClickEvent(QMouseEvent* event) {
    resetZoom();
    event->accept();
}

void ResponseChart::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) {
        zoomAround(hertzAt(event->position()), std::pow(zoomStep, notches));
    }
    event->accept();
}

void ResponseChart::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const double here = std::isfinite(crosshair_.hertz()) ? crosshair_.hertz() : targetHertz_;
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
        setCrosshair(targetHertz_);
        return;
    case Qt::Key_Plus:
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
    // The first press shows it at the target.
    setCrosshair(std::isfinite(crosshair_.hertz()) ? here * std::exp2(octaves) : here);
}

void ResponseChart::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    if (!std::isfinite(crosshair_.hertz())) {
        setCrosshair(targetHertz_);
    }
}

} // namespace ui
