// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/response_chart.hpp"

#include "calc/number_text.hpp"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

const QColor lowColour(0, 90, 181);
const QColor highColour(220, 50, 32);
const QColor sumColour(0, 0, 0);
const QColor idealColour(150, 150, 150);
const QColor bandColour(230, 120, 0, 150);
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
constexpr double labelRoom = 8;

QString unitOf(ResponseChart::Quantity quantity) {
    return quantity == ResponseChart::Quantity::Phase ? "°" : "dB";
}

QString valueTitle(ResponseChart::Quantity quantity) {
    switch (quantity) {
    case ResponseChart::Quantity::Level:
        return "Level (dB)";
    case ResponseChart::Quantity::Phase:
        return "Phase (°)";
    case ResponseChart::Quantity::Sum:
        return "Sum (dB)";
    }
    return {};
}

QList<double> stepsOf(ResponseChart::Quantity quantity) {
    switch (quantity) {
    case ResponseChart::Quantity::Level:
        return {6, 12, 24, 48};
    case ResponseChart::Quantity::Phase:
        return {45, 90, 180, 360, 720};
    case ResponseChart::Quantity::Sum:
        return {0.1, 0.2, 0.25, 0.5, 1, 2, 5, 10, 20, 50, 100};
    }
    return {};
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
    , steps_(stepsOf(quantity)) {
    QChart* chart = this->chart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    setRenderHint(QPainter::Antialiasing);
    // The readout follows the pointer; the keyboard has nothing to do here.
    setFocusPolicy(Qt::NoFocus);
    // Room for the axis titles and a few whole labels.
    setMinimumSize(320, 200);

    frequencyAxis_ = new QLogValueAxis(chart);
    frequencyAxis_->setBase(10);
    frequencyAxis_->setLabelFormat("%g");
    frequencyAxis_->setMinorTickCount(8);
    frequencyAxis_->setTitleText("Frequency (Hz)");
    chart->addAxis(frequencyAxis_, Qt::AlignBottom);

    // Labels of our own at exact multiples of the step: ticks that Qt adds up step by step
    // drift, and a 0 would read "-0.0".
    valueAxis_ = new QCategoryAxis(chart);
    valueAxis_->setTitleText(valueTitle(quantity));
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

    // Added back to front: the ideal crossover and the band lie behind the build's curves.
    if (quantity != Quantity::Sum) {
        idealLow_ = addCurve("Ideal low pass", idealColour, 1, Qt::SolidLine);
        idealHigh_ = addCurve("Ideal high pass", idealColour, 1, Qt::SolidLine);
    }
    idealSum_ = addCurve("Ideal sum", idealColour, 1, Qt::SolidLine);
    if (quantity == Quantity::Sum) {
        addBand();
    } else {
        low_ = addCurve("Low pass", lowColour, 2, Qt::SolidLine);
        high_ = addCurve("High pass", highColour, 2, Qt::SolidLine);
    }
    sum_ = addCurve("Sum", sumColour, 2, Qt::SolidLine);
    if (quantity == Quantity::Level) {
        minus6_ = addCurve("−6.02 dB", markColour, 1, Qt::DashDotLine);
    }
    // One legend entry for the ideal crossover, so that the legend fits a narrow chart.
    for (QLineSeries* ideal : {idealHigh_, idealSum_}) {
        for (QLegendMarker* marker :
             ideal != nullptr ? chart->legend()->markers(ideal) : QList<QLegendMarker*>()) {
            marker->setVisible(false);
        }
    }
    QLineSeries* firstIdeal = idealLow_ != nullptr ? idealLow_ : idealSum_;
    for (QLegendMarker* marker : chart->legend()->markers(firstIdeal)) {
        marker->setVisible(true);
        marker->setLabel("Ideal crossover");
    }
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
    curve->attachAxis(frequencyAxis_);
    curve->attachAxis(valueAxis_);
    connect(curve, &QLineSeries::hovered, this,
            [this, curve](QPointF point, bool entered) { reportHover(curve, point, entered); });
    curves_ << curve;
    return curve;
}

void ResponseChart::addBand() {
    bandBottom_ = new QLineSeries(chart());
    bandTop_ = new QLineSeries(chart());
    band_ = new QAreaSeries(bandTop_, bandBottom_);
    band_->setName("Sum, 5th to 95th percentile");
    band_->setPen(Qt::NoPen);
    band_->setBrush(bandColour);
    chart()->addSeries(band_);
    band_->attachAxis(frequencyAxis_);
    band_->attachAxis(valueAxis_);
    curves_ << bandBottom_ << bandTop_;
}

QRectF ResponseChart::plotRect() const {
    return mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect();
}

void ResponseChart::showCurves(const ChartCurves& curves, double targetHertz,
                               const QString& highPassName) {
    // Emptied first, so that the new ranges are not worked out again for the old points.
    clearCurves();
    frequencyAxis_->setRange(targetHertz / 10, targetHertz * 10);
    setValueRange(curves);
    if (high_ != nullptr) {
        high_->setName(highPassName);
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
    if (minus6_ != nullptr) {
        minus6_->replace({{targetHertz / 10, minus6Decibels}, {targetHertz * 10, minus6Decibels}});
    }
}

void ResponseChart::setValueRange(const ChartCurves& curves) {
    if (quantity_ == Quantity::Level) {
        return;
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
    // Whole multiples of 45 degrees, or of a quarter dB, around the curves.
    const double unit = quantity_ == Quantity::Phase ? 45 : 0.25;
    bottom_ = unit * std::floor(lowest / unit);
    top_ = unit * std::ceil(highest / unit);
    valueAxis_->setRange(bottom_, top_);
    step_ = 0;
    fitTicks();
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
    emit curveHovered(QString());
}

void ResponseChart::reportHover(QLineSeries* curve, QPointF point, bool entered) {
    if (!entered || curve->count() == 0) {
        QToolTip::hideText();
        return;
    }
    // The curve's own point nearest the pointer's frequency, on the logarithmic axis.
    const QList<QPointF> points = curve->points();
    const auto distance = [&point](QPointF p) {
        return std::fabs(std::log(p.x()) - std::log(point.x()));
    };
    const QPointF nearest =
        *std::min_element(points.begin(), points.end(),
                          [&distance](QPointF a, QPointF b) { return distance(a) < distance(b); });
    const QString readout =
        QString("%1: %2 Hz, %3 %4")
            .arg(curve->name(), readableNumber(nearest.x(), 1),
                 QString::fromStdString(calc::fixedText(nearest.y(), 2)), unitOf(quantity_));
    QToolTip::showText(mapToGlobal(mapFromScene(chart()->mapToPosition(nearest, curve))), readout,
                       this);
    emit curveHovered(readout);
}

} // namespace ui
