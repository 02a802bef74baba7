// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/spread_runner.hpp"

#include "calc/tolerance_spread.hpp"

#include <QCoreApplication>

#include <algorithm>

namespace ui {

// One build's stretches of draws, filled in by the threads that draw them.
struct SpreadRunner::BuildWork : Stretches<calc::SpreadDraws> {
    calc::BuildParts parts;
    calc::DesignRequest request;
    calc::Tolerances tolerances;
};

SpreadRunner::SpreadRunner(QObject* parent)
    : QObject(parent)
    , pool_(this, "spreadPool") {
    // Quitting with the window open ends the work as closing it does.
    if (QCoreApplication::instance() != nullptr) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &SpreadRunner::stop);
    }
}

SpreadRunner::~SpreadRunner() {
    stop();
}

void SpreadRunner::stop() {
    pool_.renew();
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
    const std::size_t stretches = SpreadPool::stretchesOf(total);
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
    const auto make = [](const BuildWork& work, int first) {
        return std::make_unique<calc::SpreadDraws>(work.parts, work.request, work.tolerances, true,
                                                   first);
    };
    // Every build's first stretch, its estimate, before any build's next one. The last hands
    // the work over, so that the threads, not this one, let go of its draws.
    for (std::size_t stretch = 0; stretch < stretches; ++stretch) {
        for (std::size_t build = 0; build < count; ++build) {
            // Taken on the window's thread. The runner outlives every task of its pool, so
            // `this` is still there.
            const auto post = [this, build](int generation, const calc::Spread& spread,
                                            bool final) {
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, build, spread, final] {
                        take(generation, build, spread, final);
                    },
                    Qt::QueuedConnection);
            };
            pool_.drawStretch(stretch + 1 == stretches ? std::move(works[build]) : works[build],
                              stretch, total, make, post);
        }
    }
}

void SpreadRunner::take(int generation, std::size_t build, const calc::Spread& spread, bool final) {
    if (generation != pool_.generation() || build >= finals_.size()) {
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
