// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/design/design_data.hpp"

#include <atomic>
#include <memory>

namespace ui {

// The newest inputs' number, which a spread being worked out for older ones watches.
using Generation = std::shared_ptr<std::atomic<int>>;

// The design with the spread of every build, each build worked out on a core of its own: the
// same figures as one pass over all of them, since every build is drawn from the same seed.
// Work for `wanted` stops before the next build once `latest` has moved on, and what comes
// back then is of no use.
Design spreadOfBuilds(const Design& design, const Generation& latest, int wanted);

} // namespace ui
