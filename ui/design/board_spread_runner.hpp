// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <cfenv>
#include <memory>

namespace ui {

// Works out a board's spread on threads of its own, its draws in stretches that threads take up
// as they come free: first an estimate from the first stretch, then the figures of all the
// draws, the same as tarnwick-calc's from one pass. A new board drops the old one's work at
// once, and stopping (closing the window, quitting) ends it within boardDrawsBetweenChecks
// draws of each thread.
class BoardSpreadRunner : public QObject {
    Q_OBJECT
public:
    // Also the length of each stretch of draws.
    static constexpr int estimateDraws = 1000;

    explicit BoardSpreadRunner(QObject* parent = nullptr);
    ~BoardSpreadRunner() override;

    // The spread of `board` from parts within `tolerances`; what was under way stops.
    void start(const calc::Board& board, const calc::Tolerances& tolerances);
    // Drops what is under way; its threads end at their next check.
    void stop();

signals:
    // An estimate first, then the final figures.
    void spreadReady(const calc::BoardSpread& spread, bool final);

private:
    struct Work;
    void queue(int generation, std::shared_ptr<Work> work, std::size_t stretch);
    void take(int generation, const calc::BoardSpread& spread, bool final);

    QThreadPool pool_;
    std::fenv_t arithmetic_{}; // the floating-point environment the draws run in
    // The generation being worked out; the threads watch it, and any other one is stale.
    std::shared_ptr<std::atomic<int>> latest_ = std::make_shared<std::atomic<int>>(0);
    int generation_ = 0;
};

} // namespace ui
