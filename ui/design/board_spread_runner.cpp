// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/board_spread_runner.hpp"

#include "ui/design/spread_threads.hpp"

#include "calc/board_spread.hpp"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace ui {

// The board's stretches of draws, filled in by the threads that draw them.
struct BoardSpreadRunner::Work {
    calc::Board board;
    calc::Tolerances tolerances;
    std::vector<std::unique_ptr<calc::BoardSpreadDraws>> stretches;
    std::atomic<int> remaining; // stretches not yet drawn
};

BoardSpreadRunner::BoardSpreadRunner(QObject* parent)
    : QObject(parent) {
    // A child, so that the window's tests can see whether it still works.
    pool_.setParent(this);
    pool_.setObjectName("boardSpreadPool");
    setUpSpreadPool(pool_);
    // The draws run with the window's thread's arithmetic, as the builds' spread does: MinGW's
    // new threads start with the x87 unit at another precision than the program's first one.
    std::fegetenv(&arithmetic_);
    // Quitting with the window open ends the work as closing it does.
    if (QCoreApplication::instance() != nullptr) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &BoardSpreadRunner::stop);
    }
}

BoardSpreadRunner::~BoardSpreadRunner() {
    stop();
    // Each thread still drawing ends at its next check, and none may post to this object once
    // it is gone.
    pool_.waitForDone();
}

void BoardSpreadRunner::stop() {
    latest_->store(++generation_);
    pool_.clear();
}

void BoardSpreadRunner::start(const calc::Board& board, const calc::Tolerances& tolerances) {
    stop();
    auto work = std::make_shared<Work>();
    work->board = board;
    work->tolerances = tolerances;
    const std::size_t stretches =
        std::size_t((calc::toleranceDraws + estimateDraws - 1) / estimateDraws);
    work->stretches.resize(stretches);
    work->remaining = int(stretches);
    for (std::size_t stretch = 0; stretch < stretches; ++stretch) {
        queue(generation_, work, stretch);
    }
}

void BoardSpreadRunner::queue(int generation, std::shared_ptr<Work> work, std::size_t stretch) {
    pool_.start([this, latest = latest_, generation, work, stretch] {
        yieldToTheWindow();
        std::fesetenv(&arithmetic_);
        const auto wanted = [&latest, generation] { return latest->load() == generation; };
        const int first = int(stretch) * estimateDraws;
        auto draws = std::make_unique<calc::BoardSpreadDraws>(work->board, work->tolerances, first);
        if (!draws->drawUpTo(std::min(first + estimateDraws, calc::toleranceDraws), wanted)) {
            return;
        }
        // Taken on the window's thread, which drops it when a newer board came meanwhile. The
        // runner outlives every task of its pool, so `this` is still there.
        const auto post = [this, generation](const calc::BoardSpread& spread, bool final) {
            QMetaObject::invokeMethod(
                this, [this, generation, spread, final] { take(generation, spread, final); },
                Qt::QueuedConnection);
        };
        if (stretch == 0 && work->stretches.size() > 1) {
            post(draws->spread(), false);
        }
        work->stretches[stretch] = std::move(draws);
        // The last stretch drawn puts them together; the others' writes are seen here.
        if (work->remaining.fetch_sub(1, std::memory_order_acq_rel) != 1 || !wanted()) {
            return;
        }
        calc::BoardSpreadDraws& whole = *work->stretches.front();
        for (std::size_t k = 1; k < work->stretches.size(); ++k) {
            whole.append(*work->stretches[k]);
        }
        post(whole.spread(), true);
    });
}

void BoardSpreadRunner::take(int generation, const calc::BoardSpread& spread, bool final) {
    if (generation == generation_) {
        emit spreadReady(spread, final);
    }
}

} // namespace ui
