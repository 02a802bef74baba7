// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <memory>
#include <vector>

namespace ui {

// Sets up a pool for the spread's draws: threads of low priority, no more of them than the
// program's shared pool allows, which a busy host may have lowered.
void setUpSpreadPool(QThreadPool& pool);

// Called first on each of the pool's threads: the draws give way to the window's own thread,
// which would otherwise share its time with all of them. QThread's low priority does that where
// the platform has it; on Linux, where that priority means nothing for ordinary threads, a
// higher nice value does.
void yieldToTheWindow();

// One piece of work's draws, in stretches that the pool's threads draw as they come free.
template <typename Draws> struct Stretches {
    std::vector<std::unique_ptr<Draws>> stretches;
    std::atomic<int> remaining; // stretches not yet drawn
};

// The threads a spread is drawn on, and the generation of the work they do: a new generation
// makes the work under way stale, and a thread drawing for a stale one stops at its next check.
class SpreadPool {
public:
    // Also the length of each stretch.
    static constexpr int estimateDraws = 1000;

    // The pool is a child of `owner`, named `name`, so that the window's tests can see whether
    // it still works.
    SpreadPool(QObject* owner, const QString& name);
    // Each thread still drawing ends at its next check, and none may post to its owner once it
    // is gone.
    ~SpreadPool();

    // Makes the work under way stale and drops what has not started.
    void renew();
    int generation() const { return generation_; }

    // The number of stretches `total` draws take.
    static std::size_t stretchesOf(int total) {
        return std::size_t(std::max(1, (total + estimateDraws - 1) / estimateDraws));
    }

    // Draws stretch `stretch` of `work`, `total` draws in all, on one of the threads, with the
    // window's thread's arithmetic: a new thread on Windows starts with the x87 unit at double
    // precision, where MinGW's start-up set the program's first thread to extended precision,
    // and MinGW's mathematics functions use that unit. `make(work, first)` makes the stretch's
    // draws from draw `first`; `post(generation, spread, final)` hands a spread to the window's
    // thread, which drops it when it is stale: the first stretch's as an estimate where there
    // are more, then, from the stretch drawn last, all of them joined.
    template <typename Work, typename Make, typename Post>
    void drawStretch(std::shared_ptr<Work> work, std::size_t stretch, int total, Make make,
                     Post post) {
        pool_.start([this, latest = latest_, generation = generation_, work = std::move(work),
                     stretch, total, make, post] {
            yieldToTheWindow();
            std::fesetenv(&arithmetic_);
            const auto wanted = [&latest, generation] { return latest->load() == generation; };
            const int first = int(stretch) * estimateDraws;
            auto draws = make(*work, first);
            if (!draws->drawUpTo(std::min(first + estimateDraws, total), wanted)) {
                return;
            }
            if (stretch == 0 && work->stretches.size() > 1) {
                post(generation, draws->spread(), false);
            }
            work->stretches[stretch] = std::move(draws);
            // The last stretch drawn puts them together; the others' writes are seen here.
            if (work->remaining.fetch_sub(1, std::memory_order_acq_rel) != 1 || !wanted()) {
                return;
            }
            auto& whole = *work->stretches.front();
            for (std::size_t k = 1; k < work->stretches.size(); ++k) {
                whole.append(*work->stretches[k]);
            }
            post(generation, whole.spread(), true);
        });
    }

private:
    QThreadPool pool_;
    std::fenv_t arithmetic_{}; // the floating-point environment the draws run in
    // The generation being worked out; the threads watch it, and any other one is stale.
    std::shared_ptr<std::atomic<int>> latest_ = std::make_shared<std::atomic<int>>(0);
    int generation_ = 0;
};

} // namespace ui
