// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"
#include "calc/board_inputs.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// The board of `inputs`, its spread drawn where asked and tolerances are given; nothing, with
// the reason in `err`, when the inputs are not a board or it cannot be built.
std::optional<calc::Board> builtBoard(const calc::BoardInputs& inputs, bool withSpread,
                                      std::string& err);

// Whether the arguments ask for a crossover board (--crossover).
bool asksForBoard(std::span<const std::string_view> arguments);

// Runs the board form of tarnwick-calc: returns the exit status (1 for a board that cannot be
// built, 2 for usage) and writes to `out` and `err`.
int runBoard(std::span<const std::string_view> arguments, std::string& out, std::string& err);

// Shows a board read from a design file, as the output options in `arguments` ask (--format,
// --response and its sweep, --spice, --bom).
int showBoard(const calc::BoardInputs& inputs, std::span<const std::string_view> arguments,
              std::string& out, std::string& err);

} // namespace cli
