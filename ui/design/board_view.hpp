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

    // With `tolerances`, the parts' for the bill, a branch for the spread, said to be worked
    // out until showSpread gives it.
    void showBoard(const calc::Board& board, const std::optional<calc::Tolerances>& tolerances);
    // The spread's figures in its branch; an estimate (`final` false) says that the final
    // figures are still being worked out.
    void showSpread(const calc::BoardSpread& spread, const calc::Tolerances& tolerances,
                    bool final);

private:
    QTreeWidgetItem* spreadBranch() const;

signals:
    // A listed build of a point was activated (double click, Enter): the board should use it.
    // Both from 0.
    void buildChosen(int point, int build);
};

// The words of one of the tree's lines, for the board's texts elsewhere.
QString pointLine(const calc::Board& board, std::size_t point);
QString bandLine(const calc::Board& board, std::size_t band);

} // namespace ui
