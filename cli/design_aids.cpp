// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design_aids.hpp"

#include "calc/number_text.hpp"

#include <array>
#include <cmath>

namespace cli {

namespace {

// At most `decimals` decimals, trailing zeros dropped.
std::string trimmed(double value, int decimals) {
    std::string text = calc::fixedText(value, decimals);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

const char* doublePartName(calc::DoublePart part) {
    return part == calc::DoublePart::Nearest ? "nearest" : "pair";
}

} // namespace

std::optional<SnapSeries> snapSeriesNamed(std::string_view text) {
    const std::size_t comma = text.find(',');
    const auto resistors = calc::seriesNamed(text.substr(0, comma));
    const auto capacitors =
        comma == std::string_view::npos ? resistors : calc::seriesNamed(text.substr(comma + 1));
    if (!resistors || !capacitors) {
        return std::nullopt;
    }
    return SnapSeries{*resistors, *capacitors};
}

std::string withPrefix(double value, std::string_view unit) {
    struct Prefix {
        double scale;
        const char* symbol;
    };
    static constexpr std::array<Prefix, 8> prefixes{{{1e6, "M"},
                                                     {1e3, "k"},
                                                     {1, ""},
                                                     {1e-3, "m"},
                                                     {1e-6, "u"},
                                                     {1e-9, "n"},
                                                     {1e-12, "p"},
                                                     {1e-15, "f"}}};
    const double magnitude = std::fabs(value);
    for (const Prefix& prefix : prefixes) {
        if (magnitude >= prefix.scale * 0.9995 || prefix.scale == 1e-15) {
            return trimmed(value / prefix.scale, 3) + ' ' + prefix.symbol + std::string(unit);
        }
    }
    return calc::shortestText(value) + ' ' + std::string(unit);
}

std::string buildsTable(const std::vector<calc::Build>& builds, const calc::Quantities& target,
                        calc::Box snapped, const SnapSeries& series, calc::Alignment alignment,
                        calc::Section section) {
    const bool twentyFour = alignment == calc::Alignment::TwentyFourDb;
    const bool low = section == calc::Section::LowPass;
    const bool resistor = snapped == calc::Box::Resistance;
    std::string out = "Standard parts for " + trimmed(target.frequencyHz, 2) + " Hz, " +
                      (twentyFour ? "24" : "12") + " dB/octave " + (low ? "low" : "high") +
                      " pass: ";
    out += resistor ? "R from " + std::string(calc::seriesName(series.resistors)) + ", C " +
                          withPrefix(target.capacitanceFarads, "F") + " as given"
                    : "C from " + std::string(calc::seriesName(series.capacitors)) + ", R " +
                          withPrefix(target.resistanceOhms, "Ohms") + " as given";
    out += "\n\n";
    const std::string doubleHeading = low ? "2C" : "2R";
    out += " #  " + padded("R", 13) + padded("C", 12) +
           (twentyFour ? padded(doubleHeading, 22) : "") + padded("f (Hz)", 12) +
           padded("error", 10) + "Q\n";
    int rank = 0;
    for (const calc::Build& build : builds) {
        out += ' ' + std::to_string(++rank) + "  " + padded(withPrefix(build.ohms, "Ohms"), 13) +
               padded(withPrefix(build.farads, "F"), 12);
        if (build.doublePart) {
            const std::string part = *build.doublePart == calc::DoublePart::Pair
                                         ? (low ? "C || C" : "R + R")
                                         : "nearest";
            out += padded(withPrefix(build.doubled, low ? "F" : "Ohms") + " (" + part + ")", 22);
        }
        const std::string sign = build.errorPercent >= 0 ? "+" : "";
        out += padded(trimmed(build.hertz, 2), 12) +
               padded(sign + trimmed(build.errorPercent, 3) + '%', 10);
        for (std::size_t i = 0; i < build.q.size(); ++i) {
            out += (i > 0 ? ", " : "") + trimmed(build.q[i], 4);
        }
        out += '\n';
    }
    return out;
}

std::string buildsJson(const std::vector<calc::Build>& builds) {
    std::string out = "{\"builds\": [";
    for (std::size_t i = 0; i < builds.size(); ++i) {
        const calc::Build& build = builds[i];
        out += i > 0 ? ", " : "";
        out += "{\"r_ohms\": " + calc::shortestText(build.ohms) +
               ", \"c_farads\": " + calc::shortestText(build.farads);
        if (build.doublePart) {
            out += ", \"double_part\": \"" + std::string(doublePartName(*build.doublePart)) +
                   "\", \"double_value\": " + calc::shortestText(build.doubled);
        }
        out += ", \"f_hz\": " + calc::shortestText(build.hertz) +
               ", \"error_pct\": " + calc::shortestText(build.errorPercent) + ", \"q\": [";
        for (std::size_t j = 0; j < build.q.size(); ++j) {
            out += (j > 0 ? ", " : "") + calc::shortestText(build.q[j]);
        }
        out += "]}";
    }
    out += "]}\n";
    return out;
}

std::string nothingToSnapJson() {
    return "{\"builds\": [], \"note\": \"" + std::string(nothingToSnap) + "\"}\n";
}

} // namespace cli
