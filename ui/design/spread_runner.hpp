// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/design_data.hpp"
#include "ui/design/spread_threads.hpp"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace ui {

// Works out the spread of a design's builds on threads of its own, each build's draws in
// stretches that threads take up as they come free: first an estimate from the first stretch
// of every build, then the figures of all of them, the same as from one pass. New inputs drop
// the old work at once, and stopping (closing the window, quitting) ends it within a hundred
// draws, so that no thread outlives the window by more than that.
class SpreadRunner : public QObject {
    Q_OBJECT
public:
    explicit SpreadRunner(QObject* parent = nullptr);
    ~SpreadRunner() override;

    // The spread of `design`'s builds; what was under way for older inputs stops.
    void start(const Design& design);
    // Drops what is under way; its threads end at their next check.
    void stop();

signals:
    // The design with every build's spread: an estimate first, then the final figures.
    void spreadReady(const ui::Design& design, bool final);

private:
    struct BuildWork;
    void take(int generation, std::size_t build, const calc::Spread& spread, bool final);

    Design design_;
    std::vector<std::optional<calc::Spread>> estimates_;
    std::vector<std::optional<calc::Spread>> finals_;
    // Last, so that it is gone first: its threads end before the rest goes.
    SpreadPool pool_;
};

} // namespace ui
