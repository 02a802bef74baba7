// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/response_chart.hpp"

#include "ui/design/curve_math.hpp"

#include "calc/number_text.hpp"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

const QColor lowColour(0, 90, 181);
const QColor highColour(220, 50, 32);
const QColor sumColour(0, 0, 0);
const QColor idealColour(150, 150, 150);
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
    : CrosshairChart(parent)
    , quantity_(quantity)
    , unit_(unitOf(quantity))
    , steps_(stepsOf(quantity)) {
    QChart* chart = this->chart();
    // Unindexed: with every change the grid, the labels and the curves move, and keeping an
    // index of them asks each grid line for its stroked outline again, which costs more than
    // looking through the few hundred items when a pass draws or a click lands.
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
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
    QList<QLineSeries*> read;
    for (QLineSeries* curve :
         {low_, high_, sum_, idealLow_, idealHigh_, idealSum_, minus6_, band_.bottom, band_.top}) {
        if (curve != nullptr) {
            read << curve;
        }
    }
    readCurves(sum_, read);
    showLegend();
    connectLegend();
    connect(chart, &QChart::plotAreaChanged, this, &ResponseChart::fitTicks);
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
    curve->attachAxis(frequencyAxis());
    curve->attachAxis(valueAxis_);
    curves_ << curve;
    return curve;
}

void ResponseChart::addBand() {
    band_ = addSumBand(valueAxis_);
    curves_ << band_.bottom << band_.top;
}

// The target as a line across the plot, and on the level chart the points where each section
// is 6.02 dB down.
void ResponseChart::addMarks() {
    target_ = addCurve("Target", markColour, 1, Qt::DotLine);
    if (quantity_ == Quantity::Level) {
        minus6Points_ = addMinus6Points(markColour, valueAxis_);
    }
}

// One legend entry for the ideal crossover, so that the legend fits a narrow chart, and none
// for the marks.
QString ResponseChart::legendLabel(QAbstractSeries* series) const {
    QLineSeries* firstIdeal = idealLow_ != nullptr ? idealLow_ : idealSum_;
    if (series == firstIdeal) {
        return "Ideal crossover";
    }
    const bool merged = series == idealHigh_ || series == idealSum_;
    return merged || series == target_ || series == minus6Points_ ? QString() : series->name();
}

QList<QAbstractSeries*> ResponseChart::legendGroup(QAbstractSeries* series) const {
    if (series == idealLow_ || (series == idealSum_ && idealLow_ == nullptr)) {
        return {idealLow_, idealHigh_, idealSum_};
    }
    if (series == band_.area) {
        return {band_.area, band_.top, band_.bottom};
    }
    return {series};
}

void ResponseChart::showCurves(const ChartCurves& given, double targetHertz,
                               const QString& highPassName) {
    const bool keepBand =
        band_.area != nullptr && given.bandTop.isEmpty() && band_.top->count() > 0;
    const QList<QPointF> keptTop = keepBand ? band_.top->points() : QList<QPointF>();
    const QList<QPointF> keptBottom = keepBand ? band_.bottom->points() : QList<QPointF>();
    const double crosshair = crosshairHertz();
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
    setReadoutUnit(unit_);
    // The axes follow the target; a zoom stays while the target does.
    targetHertz_ = targetHertz;
    setSpan(targetHertz / 10, targetHertz * 10, targetHertz);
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
        {band_.bottom, &curves.bandBottom},
        {band_.top, &curves.bandTop}};
    for (auto [curve, points] : filled) {
        if (curve != nullptr) {
            curve->replace(*points);
        }
    }
    if (band_.area != nullptr) {
        bandDimmed_ = keepBand;
        dimSumBand(band_.area, keepBand);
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
    if (band_.area == nullptr) {
        return;
    }
    const double crosshair = crosshairHertz();
    hideCrosshair();
    ChartCurves curves;
    curves.sum = sum_->points();
    curves.idealSum = idealSum_->points();
    curves.bandBottom = bottom;
    curves.bandTop = top;
    // Where the range stays, the axes, their labels and the target's line stay too.
    const bool newRange = setValueRange(curves);
    band_.bottom->replace(bottom);
    band_.top->replace(top);
    bandDimmed_ = false;
    dimSumBand(band_.area, false);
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
    // follow a curve's new name in the room the chart gave it.
    chart()->layout()->activate();
    chart()->legend()->layout()->activate();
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

void ResponseChart::clearCurves() {
    for (QLineSeries* curve : std::as_const(curves_)) {
        curve->clear();
    }
    if (minus6Points_ != nullptr) {
        minus6Points_->clear();
    }
    bandDimmed_ = false;
    hideCrosshair();
}

} // namespace ui
