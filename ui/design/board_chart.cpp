// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/board_chart.hpp"

#include "calc/board_response.hpp"
#include "calc/board_spread.hpp"

#include <QAreaSeries>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Colours and line styles that stay apart in print and for colour-blind readers.
const QColor bandColours[] = {QColor(0, 114, 178), QColor(213, 94, 0), QColor(0, 158, 115),
                              QColor(204, 121, 167)};
// As many styles as colours, so both wrap together: a fifth band, index 4, would look like the
// first.
const Qt::PenStyle bandStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
const QColor markColour(0, 100, 0);
constexpr int pointsPerOctave = 48;
// Half the amplitude in decibels: 20 * log10(0.5) = -6.0206.
constexpr double minus6Decibels = -6.0206;
// The level scale of the bands: deep enough for a band's slope well past its point.
constexpr double levelTopDb = 6;
constexpr double levelDepthDb = 40;

QString bandName(const calc::Board& board, std::size_t band) {
    return QString("Band %1%2")
        .arg(band + 1)
        .arg(board.request.inverted[band] ? " (inverted)" : "");
}

} // namespace

// Only the axis is made here. The curves wait for makeCurves, as their number depends on the
// board's bands and points.
BoardChart::BoardChart(Quantity quantity, QWidget* parent)
    : CrosshairChart(parent)
    , quantity_(quantity)
    , levelAxis_(new QValueAxis(this)) {
    levelAxis_->setTitleText(quantity == Quantity::Sum ? "Sum (dB)" : "Level (dB)");
    levelAxis_->setLabelFormat("%g");
    chart()->addAxis(levelAxis_, Qt::AlignLeft);
    setReadoutUnit("dB");
}

QLineSeries* BoardChart::addLine(const QString& name, const QPen& pen) {
    auto* series = new QLineSeries(chart());
    series->setName(name);
    series->setPen(pen);
    // The series must be in the chart before an axis can be attached to it.
    chart()->addSeries(series);
    series->attachAxis(frequencyAxis());
    series->attachAxis(levelAxis_);
    return series;
}

void BoardChart::makeCurves(std::size_t bands, std::size_t points) {
    // The series are reused while their numbers fit. A Sum chart has no series per band, so there
    // only the number of points counts.
    if (sum_ != nullptr && std::size_t(targets_.size()) == points &&
        (quantity_ == Quantity::Sum || std::size_t(bands_.size()) == bands)) {
        return;
    }
    // Nothing read off the curves while they are made anew.
    readCurves(nullptr, {});
    // This deletes the series as well as removing them, so the pointers held here are dropped or
    // set anew below.
    chart()->removeAllSeries();
    // The band's edges are not the chart's series, and go with their area.
    delete band_.bottom;
    delete band_.top;
    band_ = {};
    bands_.clear();
    targets_.clear();
    minus6Points_ = nullptr;
    QPen targetPen(markColour, 1, Qt::DashDotDotLine);
    targetPen.setCosmetic(true);
    // Series are drawn in the order they are added: the targets go in first, to lie behind the
    // curves, and the sum last.
    for (std::size_t p = 0; p < points; ++p) {
        targets_ << addLine(QString("Target of point %1").arg(p + 1), targetPen);
    }
    if (quantity_ == Quantity::Level) {
        for (std::size_t b = 0; b < bands; ++b) {
            QPen pen(bandColours[b % std::size(bandColours)], 2);
            pen.setStyle(bandStyles[b % std::size(bandStyles)]);
            bands_ << addLine(QString("Band %1").arg(b + 1), pen);
        }
        minus6Points_ = addMinus6Points(markColour, levelAxis_);
    } else {
        // Behind the sum.
        band_ = addSumBand(levelAxis_);
    }
    sum_ = addLine("Sum", QPen(Qt::black, 2.5));
    QList<QLineSeries*> read = bands_ + QList<QLineSeries*>{sum_};
    if (band_.area != nullptr) {
        read << band_.bottom << band_.top;
    }
    readCurves(sum_, read);
    connectLegend();
}

QString BoardChart::legendLabel(QAbstractSeries* series) const {
    // The marks get an empty label; other series go by their name, which for a band also says
    // whether it is inverted.
    const bool mark = series == minus6Points_ ||
                      std::find(targets_.begin(), targets_.end(), series) != targets_.end();
    return mark ? QString() : series->name();
}

QList<QAbstractSeries*> BoardChart::legendGroup(QAbstractSeries* series) const {
    // In a Level chart band_.area is null, and without the first test a null series would match
    // it.
    if (series != nullptr && series == band_.area) {
        return {band_.area, band_.top, band_.bottom};
    }
    return {series};
}

void BoardChart::clearCurves() {
    // sum_ is still null when the first showBoard clears, before any curves are made.
    for (QLineSeries* line : bands_ + targets_ + QList<QLineSeries*>{sum_}) {
        if (line != nullptr) {
            line->clear();
        }
    }
    if (minus6Points_ != nullptr) {
        minus6Points_->clear();
    }
    if (band_.area != nullptr) {
        band_.bottom->clear();
        band_.top->clear();
    }
    bandDimmed_ = false;
    hideCrosshair();
}

void BoardChart::showBoard(const calc::Board& board, bool keepBand) {
    // Read before clearCurves hides the crosshair, and put back once the new curves stand.
    const double crosshair = crosshairHertz();
    const bool kept = keepBand && band_.area != nullptr && band_.top->count() > 0;
    // Copied out, since clearCurves empties the edges and makeCurves may delete them.
    const QList<QPointF> keptTop = kept ? band_.top->points() : QList<QPointF>();
    const QList<QPointF> keptBottom = kept ? band_.bottom->points() : QList<QPointF>();
    clearCurves();
    makeCurves(board.bands.size(), board.points.size());
    if (kept) {
        band_.top->replace(keptTop);
        band_.bottom->replace(keptBottom);
        // The kept band was worked out for an earlier call, so it stays dimmed until showBand
        // brings a new one.
        dimSumBand(band_.area, true);
        bandDimmed_ = true;
    }
    // A decade beyond the outer points: points at 500 and 3000 Hz give a span from 50 to 30000 Hz.
    // This needs at least one point, and the points in rising order of frequency.
    const double lowest = board.points.front().request.target.frequencyHz / 10;
    const double highest = board.points.back().request.target.frequencyHz * 10;
    const std::vector<double> hertz =
        calc::boardSweep(calc::Sweep{lowest, highest, pointsPerOctave}, board);
    const std::vector<calc::BoardResponseRow> rows = calc::sampleBoard(board, hertz);
    // Does nothing in a Sum chart, where bands_ is empty.
    for (qsizetype b = 0; b < bands_.size(); ++b) {
        bands_[b]->setName(bandName(board, std::size_t(b)));
        QList<QPointF> points;
        for (const calc::BoardResponseRow& row : rows) {
            points << QPointF(row.hertz, row.bandDb[std::size_t(b)]);
        }
        bands_[b]->replace(points);
    }
    QList<QPointF> points;
    for (const calc::BoardResponseRow& row : rows) {
        points << QPointF(row.hertz, row.sumDb);
    }
    sum_->replace(points);
    // The axes follow the points; a zoom stays while they do.
    setSpan(lowest, highest, board.points.front().request.target.frequencyHz);
    if (quantity_ == Quantity::Level) {
        const double lowestLevel =
            *std::min_element(board.request.levelsDb.begin(), board.request.levelsDb.end());
        // With the quietest band at -3 dB the range is -43 to 6 dB, before applyNiceNumbers moves
        // the ends to round figures.
        levelAxis_->setRange(lowestLevel - levelDepthDb, levelTopDb);
        levelAxis_->applyNiceNumbers();
    }
    for (std::size_t p = 0; p < board.points.size(); ++p) {
        const double target = board.points[p].request.target.frequencyHz;
        // A vertical line over the whole height of the axis, so in a Level chart the range must be
        // settled first.
        targets_[qsizetype(p)]->replace({{target, levelAxis_->min()}, {target, levelAxis_->max()}});
        if (minus6Points_ != nullptr) {
            const calc::PointCrossing crossing = calc::crossingOf(board, int(p));
            for (const double at : {crossing.lowHertz, crossing.highHertz}) {
                // A side without a finite crossing gets no mark.
                if (std::isfinite(at)) {
                    minus6Points_->append(at, minus6Decibels);
                }
            }
        }
    }
    if (quantity_ == Quantity::Sum) {
        // Comes after the targets are filled, because it skips empty ones and stretches the others
        // to the new range.
        fitSumScale();
    }
    showLegend();
    // Read on where the keyboard left it.
    if (hasFocus() && std::isfinite(crosshair)) {
        setCrosshair(crosshair);
    }
}

void BoardChart::showBand(const std::vector<calc::LevelBand>& band) {
    // Only a Sum chart has a band to show.
    if (band_.area == nullptr) {
        return;
    }
    const double crosshair = crosshairHertz();
    hideCrosshair();
    QList<QPointF> bottom;
    QList<QPointF> top;
    for (const calc::LevelBand& at : band) {
        bottom << QPointF(at.hertz, at.p5Db);
        top << QPointF(at.hertz, at.p95Db);
    }
    band_.bottom->replace(bottom);
    band_.top->replace(top);
    dimSumBand(band_.area, false);
    bandDimmed_ = false;
    fitSumScale();
    if (hasFocus() && std::isfinite(crosshair)) {
        setCrosshair(crosshair);
    }
}

void BoardChart::fitSumScale() {
    // Whole decibels around the sum and its band, and at least one either side of 0 dB.
    double low = 0;
    double high = 0;
    // The band's edges are used unchecked: both callers come here only for a Sum chart, after its
    // curves are made.
    for (const QLineSeries* line : {sum_, band_.bottom, band_.top}) {
        for (const QPointF& point : line->points()) {
            // A single infinite level would otherwise leave the axis without a usable range.
            if (std::isfinite(point.y())) {
                low = std::min(low, point.y());
                high = std::max(high, point.y());
            }
        }
    }
    // A sum between -2.3 and 0.4 dB gives -4 to 2. As low and high both start at 0, a flat sum
    // gives -1 to 1.
    levelAxis_->setRange(std::floor(low) - 1, std::ceil(high) + 1);
    levelAxis_->applyNiceNumbers();
    for (QLineSeries* target : std::as_const(targets_)) {
        if (target->count() > 0) {
            // Each target's frequency is read back from its own line, as showBand calls this
            // without a board at hand.
            const double hertz = target->at(0).x();
            target->replace({{hertz, levelAxis_->min()}, {hertz, levelAxis_->max()}});
        }
    }
}

} // namespace ui
