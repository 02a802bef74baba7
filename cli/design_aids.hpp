// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_response.hpp"

#include <string>

namespace cli {

// The standard series to snap to: one for resistors and one for capacitors.
struct SnapSeries {
    calc::Series resistors;
    calc::Series capacitors;
};

// "E24", or a pair "E24,E12" (resistors, capacitors).
std::optional<SnapSeries> snapSeriesNamed(std::string_view text);

// A value with an SI prefix and its unit: "10 kOhms", "11.25 nF".
std::string withPrefix(double value, std::string_view unit);

// The ranked builds as a readable table, or as JSON.
std::string buildsTable(const std::vector<calc::Build>& builds, const calc::Quantities& target,
                        calc::Box snapped, const SnapSeries& series, calc::Alignment alignment,
                        calc::Section section);
std::string buildsJson(const std::vector<calc::Build>& builds);

// Said when the frequency was computed: both parts were given, so none is snapped.
inline constexpr std::string_view nothingToSnap =
    "The frequency was computed from the resistance and capacitance as given, so there is no "
    "part to snap.";
std::string nothingToSnapJson();

} // namespace cli
