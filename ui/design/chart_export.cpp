// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/chart_export.hpp"

#include <QAreaSeries>
#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr int titleMargin = 16;

// An SVG page of a sensible size for its drawing of exportSize: 25.4 cm wide, the text as
// large against the curves as in the PNG.
constexpr int svgResolution = 96;
constexpr QSize svgPage(exportSize.width() * 6 / 10, exportSize.height() * 6 / 10);

QFont titleFont(const QFont& font, qsizetype line) {
    QFont lineFont = font;
    lineFont.setBold(line == 0);
    return lineFont;
}

// Each line of the title wrapped at the picture's width, so that none is cut.
QRect lineBox(const QString& line, const QFont& font, int top) {
    const int width = exportSize.width() - 2 * titleMargin;
    return QFontMetrics(font).boundingRect(QRect(titleMargin, top, width, exportSize.height()),
                                           Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, line);
}

int titleHeight(const QStringList& lines, const QFont& font) {
    int top = titleMargin;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        top += lineBox(lines[i], titleFont(font, i), top).height();
    }
    return top + titleMargin;
}

void drawTitle(QPainter& painter, const QStringList& lines, const QFont& font) {
    int top = titleMargin;
    const int width = exportSize.width() - 2 * titleMargin;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QFont lineFont = titleFont(font, i);
        painter.setFont(lineFont);
        const QRect box(titleMargin, top, width, lineBox(lines[i], lineFont, top).height());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, lines[i]);
        top += box.height();
    }
}

// The parts of a line inside the plot's box, in the axes' own terms: the frequency axis is
// logarithmic, so the line is straight between its points in log frequency.
QList<QList<QPointF>> insideBox(const QList<QPointF>& points, double lowHz, double highHz,
                                double bottom, double top) {
    const auto toPlot = [](QPointF p) { return QPointF(std::log10(p.x()), p.y()); };
    const auto fromPlot = [](QPointF p) { return QPointF(std::pow(10.0, p.x()), p.y()); };
    const double left = std::log10(lowHz);
    const double right = std::log10(highHz);
    QList<QList<QPointF>> pieces;
    QList<QPointF> piece;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const QPointF a = toPlot(points[i]);
        const QPointF b = toPlot(points[i + 1]);
        // Liang and Barsky: the part of a to b within the box, as fractions t0..t1 of it.
        double t0 = 0;
        double t1 = 1;
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        bool visible = true;
        for (auto [p, q] : {std::pair{-dx, a.x() - left}, std::pair{dx, right - a.x()},
                            std::pair{-dy, a.y() - bottom}, std::pair{dy, top - a.y()}}) {
            if (p == 0) {
                visible = visible && q >= 0;
            } else if (p < 0) {
                t0 = std::max(t0, q / p);
            } else {
                t1 = std::min(t1, q / p);
            }
        }
        visible = visible && t0 <= t1 && std::isfinite(a.y()) && std::isfinite(b.y());
        if (!visible) {
            if (!piece.isEmpty()) {
                pieces << piece;
                piece.clear();
            }
            continue;
        }
        const QPointF from = fromPlot(a + t0 * (b - a));
        const QPointF to = fromPlot(a + t1 * (b - a));
        if (piece.isEmpty()) {
            piece << from;
        }
        piece << to;
        if (t1 < 1) {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty()) {
        pieces << piece;
    }
    return pieces;
}

// Cuts every line of the chart at the plot's edges: the first piece stays in its series, the
// others become series of their own with the same pen and no legend entry. A band is held to
// the edges instead, which is where a box cuts an area.
void cutAtPlotEdges(QChart* chart) {
    auto* frequency = static_cast<QLogValueAxis*>(chart->axes(Qt::Horizontal).front());
    auto* value = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    const double bottom = value->min();
    const double top = value->max();
    for (QAbstractSeries* series : chart->series()) {
        if (auto* area = qobject_cast<QAreaSeries*>(series)) {
            for (QLineSeries* edge : {area->upperSeries(), area->lowerSeries()}) {
                QList<QPointF> held = edge->points();
                for (QPointF& point : held) {
                    point.setY(std::clamp(point.y(), bottom, top));
                }
                edge->replace(held);
            }
            continue;
        }
        auto* line = qobject_cast<QLineSeries*>(series);
        if (line == nullptr) {
            continue;
        }
        const QList<QList<QPointF>> pieces =
            insideBox(line->points(), frequency->min(), frequency->max(), bottom, top);
        line->replace(pieces.value(0));
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            auto* more = new QLineSeries(chart);
            more->setPen(line->pen());
            chart->addSeries(more);
            more->attachAxis(frequency);
            more->attachAxis(value);
            more->replace(pieces[i]);
            for (QLegendMarker* marker : chart->legend()->markers(more)) {
                marker->setVisible(false);
            }
        }
    }
}

} // namespace

QByteArray renderChart(const ChartPicture& picture, ChartFormat format) {
    const QFont font;
    const int top = titleHeight(picture.title, font);
    ResponseChart chart(picture.quantity);
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.resize(exportSize.width(), exportSize.height() - top);
    chart.showCurves(picture.curves, picture.targetHertz, picture.highPassName);
    chart.show();
    // Laid out now, at the file's size, rather than on a later turn of the event loop.
    chart.chart()->layout()->activate();
    if (format == ChartFormat::Svg) {
        cutAtPlotEdges(chart.chart());
        chart.chart()->layout()->activate();
    }
    const auto paint = [&](QPaintDevice& device) {
        QPainter painter;
        if (!painter.begin(&device)) {
            return false;
        }
        painter.fillRect(QRect(QPoint(), exportSize), Qt::white);
        drawTitle(painter, picture.title, font);
        chart.render(&painter, QRectF(0, top, exportSize.width(), exportSize.height() - top));
        return painter.end();
    };
    // Drawn into memory: the file is written from it whole, or not at all.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == ChartFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setResolution(svgResolution);
        svg.setSize(svgPage);
        svg.setViewBox(QRect(QPoint(), exportSize));
        svg.setTitle(picture.title.value(0));
        svg.setDescription(picture.title.mid(1).join('\n'));
        return paint(svg) ? bytes : QByteArray();
    }
    QImage image(exportSize, QImage::Format_RGB32);
    return paint(image) && image.save(&buffer, "PNG") ? bytes : QByteArray();
}

} // namespace ui
