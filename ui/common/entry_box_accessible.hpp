// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// Lets screen readers read and edit entry boxes as they do line edits. Safe to call often.
void installEntryBoxAccessibility();

} // namespace ui
