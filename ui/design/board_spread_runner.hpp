// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/spread_threads.hpp"

#include "calc/board.hpp"

#include <QObject>

namespace ui {

// Works out a board's spread on threads of its own, its draws in stretches that threads take up
// as they come free: first an estimate from the first stretch, then the figures of all the
// draws, the same as tarnwick-calc's from one pass. A new board drops the old one's work at
// once, and stopping (closing the window, quitting) ends it within boardDrawsBetweenChecks
// draws of each thread.
class BoardSpreadRunner : public QObject {
    Q_OBJECT
public:
    explicit BoardSpreadRunner(QObject* parent = nullptr);

    // The spread of `board` from parts within `tolerances`; what was under way stops.
    void start(const calc::Board& board, const calc::Tolerances& tolerances);
    // Drops what is under way; its threads end at their next check.
    void stop();

signals:
    // An estimate first, then the final figures.
    void spreadReady(const calc::BoardSpread& spread, bool final);

private:
    struct Work;
    void take(int generation, const calc::BoardSpread& spread, bool final);

    // Its threads end at their next check when it goes, before the runner does.
    SpreadPool pool_;
};

} // namespace ui
