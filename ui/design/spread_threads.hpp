// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QThreadPool;

namespace ui {

// Sets up a pool for the spread's draws: threads of low priority, no more of them than the
// program's shared pool allows, which a busy host may have lowered.
void setUpSpreadPool(QThreadPool& pool);

// Called first on each of the pool's threads: the draws give way to the window's own thread,
// which would otherwise share its time with all of them. QThread's low priority does that where
// the platform has it; on Linux, where that priority means nothing for ordinary threads, a
// higher nice value does.
void yieldToTheWindow();

} // namespace ui
