// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <QWidget>

#include <optional>

class QLabel;
class QSplitter;
class QTabWidget;

namespace ui {

class BandChains;
class BandSchematic;
class BoardChart;
class BoardView;

// What the Design window shows of a board of three or four ways: the board's tree, and each
// band's chain behind it, as blocks and as a schematic, over the crosshair's readout, beside
// the Level chart of every band and the Sum chart.
class BoardPane : public QWidget {
    Q_OBJECT
public:
    explicit BoardPane(QWidget* parent);

    // With `tolerances`, the parts' for the bill, the board's spread is said to be worked out
    // until showSpread gives it, and the Sum chart keeps its band, dimmed, until then.
    void showBoard(const calc::Board& board, const std::optional<calc::Tolerances>& tolerances);
    void showSpread(const calc::BoardSpread& spread, const calc::Tolerances& tolerances,
                    bool final);
    void clear();
    // The controls in the order Tab reaches them.
    QList<QWidget*> controls() const;

signals:
    void buildChosen(int point, int build); // both from 0

private:
    QSplitter* splitter_;
    QTabWidget* sides_; // the tree and the chains
    BoardView* view_;
    BandChains* chains_;
    BandSchematic* schematic_;
    QLabel* readout_;
    QTabWidget* charts_;
    BoardChart* level_;
    BoardChart* sum_;
};

} // namespace ui
