// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design_aids.hpp"

#include "calc/number_reading.hpp"

namespace cli {

namespace {

// Reads a pair of part series, or a pair of tolerances, from text. Each is split at its first
// comma, resistors before it and capacitors after, and one half that cannot be read makes the
// whole answer empty.
std::optional<double> percent(std::string_view text) {
    const calc::Reading reading = calc::readNumber(text);
    // The comparisons are negated so that a NaN, which fails both, is refused as well; 0 and
    // maxTolerancePercent themselves pass.
    if (reading.status != calc::ReadStatus::Ok || !(reading.value >= 0) ||
        !(reading.value <= calc::maxTolerancePercent)) {
        return std::nullopt;
    }
    return reading.value;
}

} // namespace

std::optional<calc::PartSeries> snapSeriesNamed(std::string_view text) {
    const std::size_t comma = text.find(',');
    const auto resistors = calc::seriesNamed(text.substr(0, comma));
    // Without a comma the resistors' substr has taken the whole text, so "E24" serves both.
    const auto capacitors =
        comma == std::string_view::npos ? resistors : calc::seriesNamed(text.substr(comma + 1));
    if (!resistors || !capacitors) {
        return std::nullopt;
    }
    return calc::PartSeries{*resistors, *capacitors};
}

std::optional<calc::Tolerances> tolerancesNamed(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<double> resistors = percent(text.substr(0, comma));
    const std::optional<double> capacitors = percent(text.substr(comma + 1));
    if (!resistors || !capacitors) {
        return std::nullopt;
    }
    return calc::Tolerances{*resistors, *capacitors};
}

} // namespace cli
