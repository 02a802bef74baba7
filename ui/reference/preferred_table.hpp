// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace ui {

// The preferred-values card: 27 lines of 18 characters, an E12 field of 7 and an E24 field of
// 11, right-aligned, with a header and a rule. Lines break with CR LF; the last has no break.
std::string preferredValuesTable();

} // namespace ui
