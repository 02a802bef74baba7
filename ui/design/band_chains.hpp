// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <QWidget>

#include <vector>

namespace ui {

// Each band's chain of the board, drawn from the model: a row per band, its filters from the
// input in order as labelled blocks (low pass, high pass, all-pass, level, inverter). Its
// accessible description says the same, a line per band.
class BandChains : public QWidget {
    Q_OBJECT
public:
    struct Block {
        int filter; // into the board's filters, from 0
        calc::FilterKind kind;
        QString label;
    };

    explicit BandChains(QWidget* parent = nullptr);

    void showBoard(const calc::Board& board);
    void clear();
    // What is drawn: per band its blocks from the input.
    const std::vector<std::vector<Block>>& chains() const { return chains_; }

    QSize sizeHint() const override;
    // Whole, so that a scroll area around it scrolls rather than squeezes it.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::vector<Block>> chains_;
};

} // namespace ui
