// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"

#include <optional>
#include <string_view>

namespace cli {

// "E24", or a pair "E24,E12" (resistors, capacitors).
std::optional<calc::PartSeries> snapSeriesNamed(std::string_view text);

// "1,5": resistors within 1 %, capacitors within 5 %, each from 0 to calc::maxTolerancePercent.
std::optional<calc::Tolerances> tolerancesNamed(std::string_view text);

} // namespace cli
