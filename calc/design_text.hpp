// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"

#include <string>
#include <string_view>

namespace calc {

// A value with an SI prefix and its unit: "10 kOhms", "11.25 nF".
std::string withPrefix(double value, std::string_view unit);

// The ranked builds as the readable table tarnwick-calc prints and the Design window copies: a
// heading that names the target and the series, then one line per build, and with tolerances a
// second line with its spread. When nothing was built (the frequency was computed) it says why.
std::string designTable(const DesignRequest& request, const std::vector<CrossoverBuild>& builds);

// The same as one JSON object, SI units, numbers as JSON numbers; see tarnwick-calc(1) for the
// keys.
std::string designJson(const DesignRequest& request, const std::vector<CrossoverBuild>& builds);

// Said when the frequency was computed: both parts were given, so none is snapped.
inline constexpr std::string_view nothingToSnap =
    "The frequency was computed from the resistance and capacitance as given, so there is no "
    "part to snap.";

} // namespace calc
