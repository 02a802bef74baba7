// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/board_chart.hpp"

#include "ui/design/frequency_axis.hpp"

#include "calc/board_response.hpp"

#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Colours and line styles that stay apart in print and for colour-blind readers.
const QColor bandColours[] = {QColor(0, 114, 178), QColor(213, 94, 0), QColor(0, 158, 115),
                              QColor(204, 121, 167)};
const Qt::PenStyle bandStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
constexpr int pointsPerOctave = 48;
// The level scale of the bands: deep enough for a band's slope well past its point.
constexpr double levelTopDb = 6;
constexpr double levelDepthDb = 40;

} // namespace

BoardChart::BoardChart(Quantity quantity, QWidget* parent)
    : QChartView(parent)
    , quantity_(quantity)
    , frequencyAxis_(new QLogValueAxis(this))
    , levelAxis_(new QValueAxis(this)) {
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    // As the two-way charts are drawn: the whole view for the chart, no card inside it.
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
    chart()->setBackgroundRoundness(0);
    frequencyAxis_->setBase(10);
    frequencyAxis_->setLabelFormat("%g");
    frequencyAxis_->setMinorTickCount(8);
    frequencyAxis_->setTitleText("Frequency (Hz)");
    levelAxis_->setTitleText(quantity == Quantity::Sum ? "Sum (dB)" : "Level (dB)");
    levelAxis_->setLabelFormat("%g");
    chart()->addAxis(frequencyAxis_, Qt::AlignBottom);
    chart()->addAxis(levelAxis_, Qt::AlignLeft);
    // Labelled at 1-2-5 steps with "k", as the two-way charts are.
    new FrequencyAxisLabels(chart(), frequencyAxis_);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
}

void BoardChart::clearCurves() {
    chart()->removeAllSeries();
}

void BoardChart::showBoard(const calc::Board& board) {
    clearCurves();
    const double lowest = board.points.front().request.target.frequencyHz / 10;
    const double highest = board.points.back().request.target.frequencyHz * 10;
    const std::vector<double> hertz =
        calc::boardSweep(calc::Sweep{lowest, highest, pointsPerOctave}, board);
    const std::vector<calc::BoardResponseRow> rows = calc::sampleBoard(board, hertz);
    const auto add = [this](const QString& name, const QPen& pen) {
        auto* series = new QLineSeries(chart());
        series->setName(name);
        series->setPen(pen);
        chart()->addSeries(series);
        series->attachAxis(frequencyAxis_);
        series->attachAxis(levelAxis_);
        return series;
    };
    if (quantity_ == Quantity::Level) {
        for (std::size_t b = 0; b < board.bands.size(); ++b) {
            QPen pen(bandColours[b % std::size(bandColours)], 2);
            pen.setStyle(bandStyles[b % std::size(bandStyles)]);
            QLineSeries* band = add(
                QString("Band %1%2").arg(b + 1).arg(board.request.inverted[b] ? " (inverted)" : ""),
                pen);
            QList<QPointF> points;
            for (const calc::BoardResponseRow& row : rows) {
                points << QPointF(row.hertz, row.bandDb[b]);
            }
            band->replace(points);
        }
    }
    QLineSeries* sum = add("Sum", QPen(Qt::black, 2.5));
    QList<QPointF> points;
    double low = 0;
    double high = 0;
    for (const calc::BoardResponseRow& row : rows) {
        points << QPointF(row.hertz, row.sumDb);
        low = std::min(low, row.sumDb);
        high = std::max(high, row.sumDb);
    }
    sum->replace(points);
    frequencyAxis_->setRange(lowest, highest);
    if (quantity_ == Quantity::Level) {
        const double lowestLevel =
            *std::min_element(board.request.levelsDb.begin(), board.request.levelsDb.end());
        levelAxis_->setRange(lowestLevel - levelDepthDb, levelTopDb);
    } else {
        // Whole decibels around the sum, and at least one either side of 0 dB.
        levelAxis_->setRange(std::floor(low) - 1, std::ceil(high) + 1);
    }
    levelAxis_->applyNiceNumbers();
}

} // namespace ui
