// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/spread_runner.hpp"

#include "calc/tolerance_spread.hpp"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace ui {

// One build's draws, kept between its estimate and its final figures.
struct SpreadRunner::Work {
    calc::SpreadDraws draws;
    int total; // the draws of the final figures
};

SpreadRunner::SpreadRunner(QObject* parent)
    : QObject(parent) {
    // A child, so that the window's tests can see whether it still works.
    pool_.setParent(this);
    pool_.setObjectName("spreadPool");
    // No more threads than the program's shared pool allows, which a busy host may have lowered.
    pool_.setMaxThreadCount(std::max(
        1, std::min(QThread::idealThreadCount(), QThreadPool::globalInstance()->maxThreadCount())));
    // Quitting with the window open ends the work as closing it does.
    if (QCoreApplication::instance() != nullptr) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &SpreadRunner::stop);
    }
}

SpreadRunner::~SpreadRunner() {
    stop();
    // Each thread still drawing ends at its next check, a few hundred draws away, and none may
    // post to this object once it is gone.
    pool_.waitForDone();
}

void SpreadRunner::stop() {
    latest_->store(++generation_);
    pool_.clear();
    design_ = Design();
    estimates_.clear();
    finals_.clear();
}

void SpreadRunner::start(const Design& design) {
    stop();
    design_ = design;
    const std::size_t count = design.builds().size();
    estimates_.assign(count, std::nullopt);
    finals_.assign(count, std::nullopt);
    // Every build's estimate is queued before any build's rest, so the estimate comes early
    // however few the threads.
    for (std::size_t build = 0; build < count; ++build) {
        const calc::DesignRequest& request = design.model.request;
        auto work = std::make_shared<Work>(
            Work{calc::SpreadDraws(design.builds()[build], request, design.tolerances, true),
                 request.draws});
        queue(generation_, build, std::move(work), std::min(estimateDraws, request.draws));
    }
}

void SpreadRunner::queue(int generation, std::size_t build, std::shared_ptr<Work> work, int draws) {
    pool_.start([this, latest = latest_, generation, build, work, draws] {
        const auto wanted = [&latest, generation] { return latest->load() == generation; };
        if (!work->draws.drawUpTo(draws, wanted)) {
            return;
        }
        const bool final = draws >= work->total;
        const calc::Spread spread = work->draws.spread();
        // Taken on the window's thread, which drops it when newer inputs came meanwhile. The
        // runner outlives every task of its pool, so `this` is still there.
        QMetaObject::invokeMethod(
            this,
            [this, generation, build, spread, final] { take(generation, build, spread, final); },
            Qt::QueuedConnection);
        // The rest of the draws queued behind every build's estimate.
        if (!final && wanted()) {
            queue(generation, build, work, work->total);
        }
    });
}

void SpreadRunner::take(int generation, std::size_t build, const calc::Spread& spread, bool final) {
    if (generation != generation_ || build >= finals_.size()) {
        return;
    }
    std::vector<std::optional<calc::Spread>>& taken = final ? finals_ : estimates_;
    taken[build] = spread;
    if (std::any_of(taken.begin(), taken.end(), [](const auto& each) { return !each; })) {
        return;
    }
    std::vector<calc::Spread> spreads;
    for (const std::optional<calc::Spread>& each : taken) {
        spreads.push_back(*each);
    }
    emit spreadReady(withSpreads(design_, spreads), final);
    if (final) {
        design_ = Design();
    }
}

} // namespace ui
