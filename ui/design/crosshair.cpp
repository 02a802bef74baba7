// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/crosshair.hpp"

#include "ui/design/curve_math.hpp"

#include "calc/number_text.hpp"

#include <QChart>
#include <QGraphicsLineItem>
#include <QLineSeries>
#include <QPen>

namespace ui {

namespace {

// Two decimals, as the table gives levels; exponent form only where those would be long.
QString valueText(double value) {
    // Adding 0.0 turns a negative zero into a plain one, so no minus sign stands before it.
    return QString::fromStdString(std::fabs(value) < 1e6 ? calc::fixedText(value + 0.0, 2)
                                                         : calc::readableText(value, 2));
}

} // namespace

// The chart is the line's parent item and deletes it.
Crosshair::Crosshair(QChart* chart)
    : chart_(chart)
    , line_(new QGraphicsLineItem(chart)) {
    QPen pen(QColor(90, 90, 90), 1, Qt::DashLine);
    pen.setCosmetic(true);
    line_->setPen(pen);
    line_->setZValue(20);
    line_->hide();
}

void Crosshair::place(double hertz) {
    hertz_ = hertz;
    redraw();
}

void Crosshair::redraw() {
    const QRectF plot = chart_->plotArea();
    if (!std::isfinite(hertz_) || reference_ == nullptr) {
        line_->hide();
        return;
    }
    // Only x is used, so the value 0 is arbitrary.
    const double x = chart_->mapToPosition(QPointF(hertz_, 0), reference_).x();
    line_->setLine(x, plot.top(), x, plot.bottom());
    // Half a pixel of slack keeps the line visible at the very ends of the axis, where rounding
    // may put it just outside. Zoomed out of sight, it keeps its frequency and comes back with a
    // later redraw.
    line_->setVisible(x >= plot.left() - 0.5 && x <= plot.right() + 0.5);
}

QList<CurveReading> Crosshair::readings() const {
    QList<CurveReading> readings;
    if (!std::isfinite(hertz_)) {
        return readings;
    }
    for (const QLineSeries* curve : curves_) {
        // A hidden curve is given NaN, so the one test below drops it along with curves that have
        // no value at this frequency.
        const double value = curve->isVisible() ? valueAt(curve->points(), hertz_) : std::nan("");
        if (std::isfinite(value)) {
            readings << CurveReading{curve->name(), value};
        }
    }
    return readings;
}

QString Crosshair::readout() const {
    if (!std::isfinite(hertz_)) {
        return {};
    }
    QStringList parts;
    for (const CurveReading& reading : readings()) {
        parts << QString("%1 %2 %3").arg(reading.name, valueText(reading.value), unit_);
    }
    return QString("At %1: %2").arg(frequencyText(hertz_), parts.join(", "));
}

} // namespace ui
