// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/schematic_ink.hpp"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace ui {

namespace {

// The symbol's length along its wire.
double lengthOf(calc::PartKind kind) {
    return kind == calc::PartKind::Resistor ? 15 : 6;
}

// One part across the origin along x, in the unit: an open box 15 × 7, or two plates 2 thick,
// 19 long and 2 apart.
void paintSymbol(QPainter& painter, calc::PartKind kind, QPointF centre) {
    if (kind == calc::PartKind::Resistor) {
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(centre.x() - 7.5, centre.y() - 3.5, 15, 7));
        painter.setBrush(painter.pen().color());
        return;
    }
    painter.fillRect(QRectF(centre.x() - 3, centre.y() - 9.5, 2, 19), painter.pen().color());
    painter.fillRect(QRectF(centre.x() + 1, centre.y() - 9.5, 2, 19), painter.pen().color());
}

// A part from x = 0 to `length` along x, in the unit: one symbol in the middle, two in a row,
// or two side by side on branches either side of the wire, far enough apart that plates do not
// meet.
void paintPart(QPainter& painter, calc::PartKind kind, calc::Made made, double length) {
    const double half = lengthOf(kind) / 2;
    const double middle = length / 2;
    switch (made) {
    case calc::Made::Single:
        painter.drawLine(QLineF(0, 0, middle - half, 0));
        painter.drawLine(QLineF(middle + half, 0, length, 0));
        paintSymbol(painter, kind, {middle, 0});
        return;
    case calc::Made::TwoInSeries: {
        const double apart = half + 3;
        painter.drawLine(QLineF(0, 0, middle - apart - half, 0));
        painter.drawLine(QLineF(middle - apart + half, 0, middle + apart - half, 0));
        painter.drawLine(QLineF(middle + apart + half, 0, length, 0));
        paintSymbol(painter, kind, {middle - apart, 0});
        paintSymbol(painter, kind, {middle + apart, 0});
        return;
    }
    case calc::Made::TwoInParallel: {
        const double fork = half + 8;
        const double apart = kind == calc::PartKind::Resistor ? 8 : 14;
        painter.drawLine(QLineF(0, 0, middle - fork, 0));
        painter.drawLine(QLineF(middle + fork, 0, length, 0));
        for (const double side : {-apart, apart}) {
            painter.drawLine(QLineF(middle - fork, 0, middle - fork, side));
            painter.drawLine(QLineF(middle + fork, 0, middle + fork, side));
            painter.drawLine(QLineF(middle - fork, side, middle - half, side));
            painter.drawLine(QLineF(middle + half, side, middle + fork, side));
            paintSymbol(painter, kind, {middle, side});
        }
        return;
    }
    }
}

// An open triangle 30 wide and 31 tall pointing right, its upper input at `input`, with a
// plus and a minus sign inside at the inputs, the upper one `upper`.
void paintOpAmp(QPainter& painter, QPointF input, double unit, bool plusAbove) {
    const QPointF top = input + QPointF(0, -7 * unit);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(
        QPolygonF({top, top + QPointF(30 * unit, 15.5 * unit), top + QPointF(0, 31 * unit)}));
    painter.setBrush(painter.pen().color());
    const QPointF plus = input + QPointF(4.5 * unit, plusAbove ? 0 : 16 * unit);
    const QPointF minus = input + QPointF(4.5 * unit, plusAbove ? 16 * unit : 0);
    painter.drawLine(plus - QPointF(2 * unit, 0), plus + QPointF(2 * unit, 0));
    painter.drawLine(plus - QPointF(0, 2 * unit), plus + QPointF(0, 2 * unit));
    painter.drawLine(minus - QPointF(2 * unit, 0), minus + QPointF(2 * unit, 0));
}

} // namespace

void paintInk(QPainter& painter, const Ink& ink, double unit) {
    switch (ink.shape) {
    case Shape::Wire:
        painter.drawLine(ink.from, ink.to);
        return;
    case Shape::Part: {
        const QLineF along(ink.from, ink.to);
        painter.save();
        painter.translate(ink.from);
        painter.rotate(-along.angle());
        painter.scale(unit, unit);
        QPen pen = painter.pen();
        pen.setWidthF(pen.widthF() / unit);
        painter.setPen(pen);
        paintPart(painter, ink.kind, ink.made, along.length() / unit);
        painter.restore();
        return;
    }
    case Shape::Dot:
        painter.drawEllipse(ink.from, 2.5 * unit, 2.5 * unit);
        return;
    case Shape::Ground:
        painter.fillRect(QRectF(ink.from.x() - 11.5 * unit, ink.from.y(), 23 * unit, 2 * unit),
                         painter.pen().color());
        return;
    case Shape::OpAmp:
    case Shape::InvertingOpAmp:
        paintOpAmp(painter, ink.from, unit, ink.shape == Shape::OpAmp);
        return;
    }
}

void paintTerminal(QPainter& painter, QPointF at, double unit) {
    painter.drawEllipse(at, 4.5 * unit, 3.5 * unit);
}

} // namespace ui
