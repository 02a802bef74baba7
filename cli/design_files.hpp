// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover.hpp"
#include "calc/design_file.hpp"

#include <optional>
#include <string>

namespace cli {

struct Request;

// The request a design file makes, with what the command line asked beside it (the format, the
// build, a response or netlist). Nothing, with the reason in `err`, when the file cannot be read
// or holds no design tarnwick-calc shows.
std::optional<Request> requestFromDesign(const Request& given, std::string& err);

// The design file of a request whose entries were worked out into `target`.
calc::DesignDocument designOf(const Request& request, const calc::Quantities& target);

// Writes the request's design file whole or not at all; 0, or 1 with the reason in `err`.
int saveDesign(const Request& request, const calc::Quantities& target, std::string& err);

} // namespace cli
