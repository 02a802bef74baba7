// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/crosshair_chart.hpp"

#include "calc/board.hpp"

class QAreaSeries;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace ui {

// The level of a board over the lowest point / 10 to the highest × 10: every band and their sum
// (Level), or the sum alone on a scale that follows it with the 5th to 95th percentile band of
// the drawn boards' sums behind it (Sum). Each band is told apart by its
// line's style as well as its colour; every point's target is marked, and on the Level chart
// where the point's own low and high pass are 6.02 dB down. Read by a crosshair and zoomed as
// every CrosshairChart is.
class BoardChart : public CrosshairChart {
    Q_OBJECT
public:
    enum class Quantity { Level, Sum };

    explicit BoardChart(Quantity quantity, QWidget* parent = nullptr);

    // With `keepBand`, the Sum chart keeps the band it shows, dimmed, until showBand gives the
    // new board's; without, it shows none.
    void showBoard(const calc::Board& board, bool keepBand = false);
    // The band of the board shown, from its spread.
    void showBand(const std::vector<calc::LevelBand>& band);
    void clearCurves();

    // Whether the band shown is an earlier board's, waiting for the new spread.
    bool bandDimmed() const { return bandDimmed_; }

protected:
    QString legendLabel(QAbstractSeries* series) const override;
    QList<QAbstractSeries*> legendGroup(QAbstractSeries* series) const override;

private:
    // The lines of a board of `bands` bands and `points` points, made anew when those change.
    void makeCurves(std::size_t bands, std::size_t points);
    QLineSeries* addLine(const QString& name, const QPen& pen);
    // The Sum chart's scale around the sum and the band, the targets' lines across it.
    void fitSumScale();

    Quantity quantity_;
    QValueAxis* levelAxis_;
    QList<QLineSeries*> bands_; // on the Level chart
    QLineSeries* sum_ = nullptr;
    QList<QLineSeries*> targets_; // one for each point
    QScatterSeries* minus6Points_ = nullptr;
    SumBand band_; // on the Sum chart
    bool bandDimmed_ = false;
};

} // namespace ui
