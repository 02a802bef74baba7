// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <QTreeWidget>

namespace ui {

// The whole board as a tree, drawn from the board model: each crossover point with its build,
// every filter from the input with its stages (circuit, f0, Q) and their parts, the all-passes
// among them, and each band's chain, level and polarity.
class BoardView : public QTreeWidget {
    Q_OBJECT
public:
    explicit BoardView(QWidget* parent = nullptr);

    void showBoard(const calc::Board& board);

signals:
    // A listed build of a point was activated (double click, Enter): the board should use it.
    // Both from 0.
    void buildChosen(int point, int build);
};

// The words of one of the tree's lines, for the board's texts elsewhere.
QString pointLine(const calc::Board& board, std::size_t point);
QString bandLine(const calc::Board& board, std::size_t band);

} // namespace ui
