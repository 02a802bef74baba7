// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/spread_runner.hpp"

#include "ui/design/spread_threads.hpp"

#include "calc/tolerance_spread.hpp"

#include <QCoreApplication>

#include <algorithm>
#include <cfenv>

namespace ui {

// One build's stretches of draws, filled in by the threads that draw them.
struct SpreadRunner::BuildWork {
    calc::BuildParts parts;
    calc::DesignRequest request;
    calc::Tolerances tolerances;
    std::vector<std::unique_ptr<calc::SpreadDraws>> stretches;
    std::atomic<int> remaining; // stretches not yet drawn
};

SpreadRunner::SpreadRunner(QObject* parent)
    : QObject(parent) {
    // A child, so that the window's tests can see whether it still works.
    pool_.setParent(this);
    pool_.setObjectName("spreadPool");
    setUpSpreadPool(pool_);
    // The draws run with the window's thread's arithmetic. A new thread on Windows starts with
    // the x87 unit at double precision, where MinGW's start-up set the program's first thread to
    // extended precision, and MinGW's mathematics functions use that unit: their results, and so
    // the spread, would differ in the last digits from tarnwick-calc's.
    std::fegetenv(&arithmetic_);
    // Quitting with the window open ends the work as closing it does.
    if (QCoreApplication::instance() != nullptr) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &SpreadRunner::stop);
    }
}

SpreadRunner::~SpreadRunner() {
    stop();
    // Each thread still drawing ends at its next check, at most a hundred draws away, and none may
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
    const int total = design.model.request.draws;
    const std::size_t stretches =
        std::size_t(std::max(1, (total + estimateDraws - 1) / estimateDraws));
    std::vector<std::shared_ptr<BuildWork>> works;
    for (std::size_t build = 0; build < count; ++build) {
        auto work = std::make_shared<BuildWork>();
        work->parts = design.builds()[build];
        work->request = design.model.request;
        work->tolerances = design.tolerances;
        work->stretches.resize(stretches);
        work->remaining = int(stretches);
        works.push_back(std::move(work));
    }
    // Every build's first stretch, its estimate, before any build's next one. The last hands
    // the work over, so that the threads, not this one, let go of its draws.
    for (std::size_t stretch = 0; stretch < stretches; ++stretch) {
        for (std::size_t build = 0; build < count; ++build) {
            queue(generation_, build,
                  stretch + 1 == stretches ? std::move(works[build]) : works[build], stretch);
        }
    }
}

void SpreadRunner::queue(int generation, std::size_t build, std::shared_ptr<BuildWork> work,
                         std::size_t stretch) {
    pool_.start([this, latest = latest_, generation, build, work = std::move(work), stretch] {
        yieldToTheWindow();
        std::fesetenv(&arithmetic_);
        const auto wanted = [&latest, generation] { return latest->load() == generation; };
        const int total = work->request.draws;
        const int first = int(stretch) * estimateDraws;
        auto draws = std::make_unique<calc::SpreadDraws>(work->parts, work->request,
                                                         work->tolerances, true, first);
        if (!draws->drawUpTo(std::min(first + estimateDraws, total), wanted)) {
            return;
        }
        // Taken on the window's thread, which drops it when newer inputs came meanwhile. The
        // runner outlives every task of its pool, so `this` is still there.
        const auto post = [this, generation, build](const calc::Spread& spread, bool final) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, build, spread, final] {
                    take(generation, build, spread, final);
                },
                Qt::QueuedConnection);
        };
        const bool alone = work->stretches.size() == 1;
        if (stretch == 0 && !alone) {
            post(draws->spread(), false);
        }
        work->stretches[stretch] = std::move(draws);
        // The last stretch drawn puts them together; the others' writes are seen here.
        if (work->remaining.fetch_sub(1, std::memory_order_acq_rel) != 1 || !wanted()) {
            return;
        }
        calc::SpreadDraws& whole = *work->stretches.front();
        for (std::size_t k = 1; k < work->stretches.size(); ++k) {
            whole.append(*work->stretches[k]);
        }
        post(whole.spread(), true);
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
    // Nothing asks for these spreads again, nor for the design once the final ones are in.
    std::vector<calc::Spread> spreads;
    for (std::optional<calc::Spread>& each : taken) {
        spreads.push_back(std::move(*each));
    }
    emit spreadReady(withSpreads(final ? std::move(design_) : design_, std::move(spreads)), final);
    if (final) {
        design_ = Design();
    }
}

} // namespace ui
