// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <QChartView>

class QLogValueAxis;
class QValueAxis;

namespace ui {

// The level of a board over the lowest point / 10 to the highest × 10: every band and their sum
// (Level), or the sum alone on a scale that follows it (Sum). Each band is told apart by its
// line's style as well as its colour.
class BoardChart : public QChartView {
    Q_OBJECT
public:
    enum class Quantity { Level, Sum };

    explicit BoardChart(Quantity quantity, QWidget* parent = nullptr);

    void showBoard(const calc::Board& board);
    void clearCurves();

private:
    Quantity quantity_;
    QLogValueAxis* frequencyAxis_;
    QValueAxis* levelAxis_;
};

} // namespace ui
