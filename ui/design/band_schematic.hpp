// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"
#include "ui/design/schematic_sheet.hpp"

#include <QWidget>

#include <optional>

namespace ui {

// Each band's chain of the board at component level, drawn from the model as the main window's
// pictures draw a section: black on white, a row of stages per filter. Its accessible
// description says what is drawn, a line per stage with its parts.
class BandSchematic : public QWidget {
public:
    explicit BandSchematic(QWidget* parent = nullptr);

    void showBoard(const calc::Board& board);
    void clear();
    // What is drawn, and where its words stand.
    const Sheet& sheet() const { return sheet_; }

    QSize sizeHint() const override;
    // Whole, so that a scroll area around it scrolls rather than squeezes it.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A new font, a new screen's among them, lays the sheet out again.
    void changeEvent(QEvent* event) override;

private:
    void layOut();

    std::optional<calc::Board> board_;
    Sheet sheet_;
};

} // namespace ui
