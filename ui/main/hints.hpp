// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/main/main_window_layout.hpp"

#include <array>
#include <optional>

namespace ui {

// The one-line hints that the hint line shows for the control under the mouse.

struct HintRow {
    main_layout::Control control;
    const char* hint;
};

// The sixteen fixed hints; Check1's hint depends on its state (see check1Hint).
extern const std::array<HintRow, 16> fixedHints;

// The hint of a control, or nothing for a control that has none. `check1Ticked` is the check
// box's state at the moment of the movement.
std::optional<const char*> hintFor(main_layout::Control control, bool check1Ticked);

} // namespace ui
