// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover.hpp"
#include "calc/design_file.hpp"

#include <optional>
#include <string>

namespace cli {

struct Request;

// The design file at `path`; nothing, with the reason in `err`, when it cannot be read.
std::optional<calc::DesignDocument> readDesign(const std::string& path, std::string& err);

// The request a two-way design makes, with what the command line asked beside it (the format,
// the build, a response or netlist).
Request requestFromDesign(const calc::DesignDocument& document, const Request& given);

// The design file of a request whose entries were worked out into `target`.
calc::DesignDocument designOf(const Request& request, const calc::Quantities& target);

// Writes the request's design file whole or not at all; 0, or 1 with the reason in `err`.
int saveDesign(const Request& request, const calc::Quantities& target, std::string& err);

// Writes the design file of a crossover board whole or not at all, once the board is known to
// build with the chosen builds; 0, or 1 with the reason in `err`.
int saveBoardDesign(const calc::BoardInputs& inputs, const std::string& path, std::string& err);

} // namespace cli
