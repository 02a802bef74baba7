// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/spread_work.hpp"

#include "calc/design_text.hpp"

#include <QtConcurrent>

namespace ui {

// Gives each build its own one-build copy of the design, runs withSpread on the copies in
// parallel, then merges them by index into a copy of the input. The call blocks until every copy
// is done or skipped. Without builds, the input comes back unchanged.
Design spreadOfBuilds(const Design& design, const Generation& latest, int wanted) {
    const std::size_t count = design.builds().size();
    if (count == 0) {
        return design;
    }
    std::vector<Design> single(count, design);
    for (std::size_t i = 0; i < count; ++i) {
        single[i].model.builds = {design.model.builds[i]};
    }
    QtConcurrent::blockingMap(single, [&latest, wanted](Design& each) {
        if (latest->load() == wanted) {
            each = withSpread(std::move(each));
        }
    });
    Design whole = design;
    for (std::size_t i = 0; i < count; ++i) {
        // One skipped or failed copy discards the whole merge, so a result never mixes builds with
        // and without new figures.
        if (!single[i].hasSpread() || single[i].rows.size() != 1) {
            return design;
        }
        whole.model.builds[i] = single[i].model.builds.front();
        whole.rows[i] = single[i].rows.front();
    }
    const Design& first = single.front();
    whole.model.request = first.model.request;
    whole.headings = first.headings;
    whole.summary = first.summary;
    whole.notes = first.notes;
    whole.tableText = QString::fromStdString(calc::tableText(calc::designTable(whole.model)));
    return whole;
}

} // namespace ui
