// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace cli {

// Whether the arguments ask for a crossover board (--crossover).
bool asksForBoard(std::span<const std::string_view> arguments);

// Runs the board form of tarnwick-calc: returns the exit status (1 for a board that cannot be
// built, 2 for usage) and writes to `out` and `err`.
int runBoard(std::span<const std::string_view> arguments, std::string& out, std::string& err);

} // namespace cli
