// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"

#include <optional>
#include <string>
#include <vector>

namespace calc {

// The pieces the design's and the board's JSON are written from, so that both write their
// numbers, lists and shared objects alike.

// A JSON number: null where the figure is not finite.
std::string jsonNumber(double value);

// A JSON array of items each already written as JSON: "[a, b]".
std::string jsonArray(const std::vector<std::string>& items);

std::string jsonNumbers(const std::vector<double>& values);

std::string jsonStrings(const std::vector<std::string>& texts);

// The 5th, 50th and 95th percentiles as an array of three numbers.
std::string percentilesJson(const Percentiles& p);

// The parts' tolerances as {"r": percent, "c": percent}, or null without them.
std::string tolerancesJson(const std::optional<Tolerances>& tolerances);

} // namespace calc
