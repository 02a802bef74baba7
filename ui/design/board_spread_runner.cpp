// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/board_spread_runner.hpp"

#include "calc/board_spread.hpp"

#include <QCoreApplication>

namespace ui {

// The board's stretches of draws, filled in by the threads that draw them.
struct BoardSpreadRunner::Work : Stretches<calc::BoardSpreadDraws> {
    calc::Board board;
    calc::Tolerances tolerances;
};

BoardSpreadRunner::BoardSpreadRunner(QObject* parent)
    : QObject(parent)
    , pool_(this, "boardSpreadPool") {
    // Quitting with the window open ends the work as closing it does.
    if (QCoreApplication::instance() != nullptr) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &BoardSpreadRunner::stop);
    }
}

void BoardSpreadRunner::stop() {
    pool_.renew();
}

void BoardSpreadRunner::start(const calc::Board& board, const calc::Tolerances& tolerances) {
    stop();
    auto work = std::make_shared<Work>();
    work->board = board;
    work->tolerances = tolerances;
    const std::size_t stretches = SpreadPool::stretchesOf(calc::toleranceDraws);
    work->stretches.resize(stretches);
    work->remaining = int(stretches);
    const auto make = [](const Work& work, int first) {
        return std::make_unique<calc::BoardSpreadDraws>(work.board, work.tolerances, first);
    };
    // Taken on the window's thread. The runner outlives every task of its pool, so `this` is
    // still there.
    const auto post = [this](int generation, const calc::BoardSpread& spread, bool final) {
        QMetaObject::invokeMethod(
            this, [this, generation, spread, final] { take(generation, spread, final); },
            Qt::QueuedConnection);
    };
    for (std::size_t stretch = 0; stretch < stretches; ++stretch) {
        pool_.drawStretch(work, stretch, calc::toleranceDraws, make, post);
    }
}

void BoardSpreadRunner::take(int generation, const calc::BoardSpread& spread, bool final) {
    if (generation == pool_.generation()) {
        emit spreadReady(spread, final);
    }
}

} // namespace ui
