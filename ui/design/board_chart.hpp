// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/crosshair_chart.hpp"

#include "calc/board.hpp"

class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace ui {

// The level of a board over the lowest point / 10 to the highest × 10: every band and their sum
// (Level), or the sum alone on a scale that follows it (Sum). Each band is told apart by its
// line's style as well as its colour; every point's target is marked, and on the Level chart
// where the point's own low and high pass are 6.02 dB down. Read by a crosshair and zoomed as
// every CrosshairChart is.
class BoardChart : public CrosshairChart {
    Q_OBJECT
public:
    enum class Quantity { Level, Sum };

    explicit BoardChart(Quantity quantity, QWidget* parent = nullptr);

    void showBoard(const calc::Board& board);
    void clearCurves();

protected:
    QString legendLabel(QAbstractSeries* series) const override;

private:
    // The lines of a board of `bands` bands and `points` points, made anew when those change.
    void makeCurves(std::size_t bands, std::size_t points);
    QLineSeries* addLine(const QString& name, const QPen& pen);

    Quantity quantity_;
    QValueAxis* levelAxis_;
    QList<QLineSeries*> bands_; // on the Level chart
    QLineSeries* sum_ = nullptr;
    QList<QLineSeries*> targets_; // one for each point
    QScatterSeries* minus6Points_ = nullptr;
};

} // namespace ui
