// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <QTreeWidget>

#include <optional>

namespace ui {

// The whole board as a tree, drawn from the board model: each crossover point with its build,
// every filter from the input with its stages (circuit, f0, Q) and their parts, the all-passes
// among them, each band's chain, level and polarity, and the bill of materials.
class BoardView : public QTreeWidget {
    Q_OBJECT
public:
    explicit BoardView(QWidget* parent = nullptr);

    // `tolerances` are the parts' for the bill: the board comes without its spread.
    void showBoard(const calc::Board& board, const std::optional<calc::Tolerances>& tolerances);

signals:
    // A listed build of a point was activated (double click, Enter): the board should use it.
    // Both from 0.
    void buildChosen(int point, int build);
};

// The words of one of the tree's lines, for the board's texts elsewhere.
QString pointLine(const calc::Board& board, std::size_t point);
QString bandLine(const calc::Board& board, std::size_t band);

} // namespace ui
