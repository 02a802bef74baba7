// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/response_chart.hpp"

#include "calc/number_text.hpp"

#include <QAreaSeries>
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
// Strong enough to show where the band is only a few tenths of a dB wide.
const QColor bandColour(230, 120, 0, 150);
const QColor markColour(0, 128, 0);

constexpr double minus6Decibels = -6.0206;
// The level axis: deep enough to show the slopes an octave or two out, in steps of 6 dB.
constexpr double levelBottom = -48;
constexpr double levelTop = 6;

QString unitOf(ResponseChart::Quantity quantity) {
    return quantity == ResponseChart::Quantity::Level ? "dB" : "°";
}

} // namespace

ResponseChart::ResponseChart(Quantity quantity, QWidget* parent)
    // With a chart of its own from the start: one set later would leave the view's first chart
    // to nobody.
    : QChartView(new QChart(), parent)
    , quantity_(quantity) {
    QChart* chart = this->chart();
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);

    frequencyAxis_ = new QLogValueAxis(chart);
    frequencyAxis_->setBase(10);
    frequencyAxis_->setLabelFormat("%g");
    frequencyAxis_->setMinorTickCount(8);
    frequencyAxis_->setTitleText("Frequency (Hz)");
    chart->addAxis(frequencyAxis_, Qt::AlignBottom);

    valueAxis_ = new QValueAxis(chart);
    valueAxis_->setTitleText(quantity == Quantity::Level ? "Level (dB)" : "Phase (°)");
    valueAxis_->setLabelFormat("%g");
    chart->addAxis(valueAxis_, Qt::AlignLeft);
    if (quantity == Quantity::Level) {
        valueAxis_->setRange(levelBottom, levelTop);
        valueAxis_->setTickCount(int((levelTop - levelBottom) / 6) + 1);
    }

    // Added back to front: the ideal crossover and the band lie behind the build's curves.
    idealLow_ = addCurve("Ideal low pass", idealColour, 1, Qt::SolidLine);
    idealHigh_ = addCurve("Ideal high pass", idealColour, 1, Qt::SolidLine);
    idealSum_ = addCurve("Ideal sum", idealColour, 1, Qt::SolidLine);
    if (quantity == Quantity::Level) {
        bandBottom_ = new QLineSeries(chart);
        bandTop_ = new QLineSeries(chart);
        band_ = new QAreaSeries(bandTop_, bandBottom_);
        band_->setName("Sum, 5th to 95th percentile");
        band_->setPen(Qt::NoPen);
        band_->setBrush(bandColour);
        chart->addSeries(band_);
        band_->attachAxis(frequencyAxis_);
        band_->attachAxis(valueAxis_);
    }
    low_ = addCurve("Low pass", lowColour, 2, Qt::SolidLine);
    high_ = addCurve("High pass", highColour, 2, Qt::SolidLine);
    sum_ = addCurve("Sum", sumColour, 2, Qt::SolidLine);
    if (quantity == Quantity::Level) {
        minus6_ = addCurve("−6.02 dB", markColour, 1, Qt::DashDotLine);
    }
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
    return curve;
}

void ResponseChart::showCurves(const ChartCurves& curves, double targetHertz) {
    frequencyAxis_->setRange(targetHertz / 10, targetHertz * 10);
    idealLow_->replace(curves.idealLow);
    idealHigh_->replace(curves.idealHigh);
    idealSum_->replace(curves.idealSum);
    low_->replace(curves.low);
    high_->replace(curves.high);
    sum_->replace(curves.sum);
    if (band_ != nullptr) {
        bandBottom_->replace(curves.bandBottom);
        bandTop_->replace(curves.bandTop);
    }
    if (minus6_ != nullptr) {
        minus6_->replace({{targetHertz / 10, minus6Decibels}, {targetHertz * 10, minus6Decibels}});
    }
    if (quantity_ == Quantity::Phase) {
        // Whole multiples of 45 degrees around all the curves.
        double lowest = 0;
        double highest = 0;
        for (const QList<QPointF>* points :
             {&curves.low, &curves.high, &curves.sum, &curves.idealLow, &curves.idealHigh,
              &curves.idealSum}) {
            for (const QPointF& point : *points) {
                lowest = std::min(lowest, point.y());
                highest = std::max(highest, point.y());
            }
        }
        const double bottom = 45 * std::floor(lowest / 45);
        const double top = 45 * std::ceil(highest / 45);
        valueAxis_->setRange(bottom, top);
        valueAxis_->setTickCount(std::min(int((top - bottom) / 45), 16) + 1);
    }
}

void ResponseChart::clearCurves() {
    for (QLineSeries* curve :
         {idealLow_, idealHigh_, idealSum_, low_, high_, sum_, bandBottom_, bandTop_, minus6_}) {
        if (curve != nullptr) {
            curve->clear();
        }
    }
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
            .arg(curve->name(), QString::fromStdString(calc::fixedText(nearest.x(), 1)),
                 QString::fromStdString(calc::fixedText(nearest.y(), 2)), unitOf(quantity_));
    QToolTip::showText(mapToGlobal(mapFromScene(chart()->mapToPosition(nearest, curve))), readout,
                       this);
    emit curveHovered(readout);
}

} // namespace ui
