// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/design_text.hpp"

#include "calc/number_text.hpp"

#include <array>
#include <cmath>

namespace calc {

namespace {

// At most `decimals` decimals, trailing zeros dropped.
std::string trimmed(double value, int decimals) {
    std::string text = fixedText(value, decimals);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string padded(std::string text, std::size_t width) {
    text.append(text.size() < width ? width - text.size() : 1, ' ');
    return text;
}

std::string joined(const std::vector<double>& values, int decimals, std::string_view between) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += between;
        }
        text += trimmed(values[i], decimals);
    }
    return text;
}

std::string percentilesText(const Percentiles& p, int decimals) {
    return joined({p.p5, p.p50, p.p95}, decimals, "/");
}

std::string doubledText(const std::optional<DoubledPart>& part, bool capacitor) {
    const char* pair = capacitor ? "C || C" : "R + R";
    return withPrefix(part->value, capacitor ? "F" : "Ohms") + " (" +
           (part->madeAs == DoublePart::Pair ? pair : "nearest") + ")";
}

std::string seriesJson(const PartSeries& series) {
    return "{\"r\": \"" + std::string(seriesName(series.resistors)) + "\", \"c\": \"" +
           std::string(seriesName(series.capacitors)) + "\"}";
}

std::string listJson(const std::vector<double>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        text += (i > 0 ? ", " : "") + shortestText(values[i]);
    }
    return text + "]";
}

std::string percentilesJson(const Percentiles& p) {
    return listJson({p.p5, p.p50, p.p95});
}

std::string doubledJson(const std::optional<DoubledPart>& part, std::string_view unit) {
    if (!part) {
        return "null";
    }
    return "{\"" + std::string(unit) + "\": " + shortestText(part->value) + ", \"made_as\": \"" +
           (part->madeAs == DoublePart::Pair ? "pair" : "nearest") + "\"}";
}

std::string spreadJson(const std::optional<Spread>& spread) {
    if (!spread) {
        return "null";
    }
    return "{\"low_minus6_hz\": " + percentilesJson(spread->lowMinus6Hz) +
           ", \"high_minus6_hz\": " + percentilesJson(spread->highMinus6Hz) +
           ", \"sum_ripple_db\": " + percentilesJson(spread->sumRippleDb) + "}";
}

std::string buildJson(const CrossoverBuild& build) {
    return "{\"r_ohms\": " + shortestText(build.ohms) +
           ", \"c_farads\": " + shortestText(build.farads) +
           ", \"double_c\": " + doubledJson(build.doubleC, "farads") +
           ", \"double_r\": " + doubledJson(build.doubleR, "ohms") +
           ", \"q_low\": " + listJson(build.qLow) + ", \"q_high\": " + listJson(build.qHigh) +
           ", \"low_minus6_hz\": " + shortestText(build.lowMinus6Hz) +
           ", \"high_minus6_hz\": " + shortestText(build.highMinus6Hz) +
           ", \"crossing_error_pct\": " + shortestText(build.crossingErrorPercent) +
           ", \"sum_ripple_db\": " + shortestText(build.sumRippleDb) +
           ", \"spread\": " + spreadJson(build.spread) + "}";
}

} // namespace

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
    // Beyond the prefixes, four significant digits in the exponent form.
    if (magnitude >= 0.9995e9 || magnitude < 0.9995e-15) {
        return significantText(value, 4) + ' ' + std::string(unit);
    }
    // 999.96 k rounds to 1000 k: it is shown as 1 M.
    const Prefix* chosen = &prefixes.back();
    for (const Prefix& prefix : prefixes) {
        if (magnitude >= prefix.scale * 0.9995) {
            chosen = &prefix;
            break;
        }
    }
    return trimmed(value / chosen->scale, 3) + ' ' + chosen->symbol + std::string(unit);
}

std::string designTable(const DesignRequest& request, const std::vector<CrossoverBuild>& builds) {
    if (!request.computed) {
        return std::string(nothingToSnap) + "\n";
    }
    const bool twentyFour = request.alignment == Alignment::TwentyFourDb;
    const bool resistor = *request.computed == Box::Resistance;
    const Quantities& target = request.target;
    std::string out = "Crossovers from standard parts for " + trimmed(target.frequencyHz, 2) +
                      " Hz, " + (twentyFour ? "24" : "12") + " dB/octave: ";
    out += resistor ? "R from " + std::string(seriesName(request.series.resistors)) + ", C " +
                          withPrefix(target.capacitanceFarads, "F") + " as given"
                    : "C from " + std::string(seriesName(request.series.capacitors)) + ", R " +
                          withPrefix(target.resistanceOhms, "Ohms") + " as given";
    out += "\nBest first: a flat sum (ripple at most " + trimmed(flatSumDb, 2) +
           " dB), then the smaller crossing error.\n\n";
    const std::size_t qWidth = twentyFour ? 16 : 8;
    out += " #  " + padded("R", 12) + padded("C", 11) +
           (twentyFour ? padded("2C", 19) + padded("2R", 20) : "") + padded("Q low", qWidth) +
           padded("Q high", qWidth) + padded("LP -6 dB", 11) + padded("HP -6 dB", 11) +
           padded("error", 9) + "ripple\n";
    int rank = 0;
    for (const CrossoverBuild& build : builds) {
        out += padded(' ' + std::to_string(++rank), 3) + ' ' +
               padded(withPrefix(build.ohms, "Ohms"), 12) +
               padded(withPrefix(build.farads, "F"), 11);
        if (twentyFour) {
            out += padded(doubledText(build.doubleC, true), 19) +
                   padded(doubledText(build.doubleR, false), 20);
        }
        const std::string sign = build.crossingErrorPercent >= 0 ? "+" : "";
        out += padded(joined(build.qLow, 4, ", "), qWidth) +
               padded(joined(build.qHigh, 4, ", "), qWidth) +
               padded(trimmed(build.lowMinus6Hz, 2) + " Hz", 11) +
               padded(trimmed(build.highMinus6Hz, 2) + " Hz", 11) +
               padded(sign + trimmed(build.crossingErrorPercent, 3) + '%', 9) +
               fixedText(build.sumRippleDb, 2) + " dB\n";
        if (build.spread) {
            out += "    5/50/95 %: LP -6 dB " + percentilesText(build.spread->lowMinus6Hz, 2) +
                   " Hz, HP -6 dB " + percentilesText(build.spread->highMinus6Hz, 2) +
                   " Hz, ripple " + percentilesText(build.spread->sumRippleDb, 2) + " dB\n";
        }
    }
    if (request.tolerances) {
        out += "\nSpread: percentiles of " + std::to_string(request.draws) +
               " crossovers with each part drawn within " +
               trimmed(request.tolerances->resistorPercent, 3) + " % (R) and " +
               trimmed(request.tolerances->capacitorPercent, 3) + " % (C).\n";
    }
    return out;
}

std::string designJson(const DesignRequest& request, const std::vector<CrossoverBuild>& builds) {
    const Quantities& target = request.target;
    std::string given = "{\"part\": \"none\", \"value\": null}";
    if (request.computed) {
        given =
            *request.computed == Box::Resistance
                ? "{\"part\": \"capacitance\", \"value\": " +
                      shortestText(target.capacitanceFarads) + "}"
                : "{\"part\": \"resistance\", \"value\": " + shortestText(target.resistanceOhms) +
                      "}";
    }
    std::string out = "{\"target_hz\": " + shortestText(target.frequencyHz) + ", \"alignment\": " +
                      (request.alignment == Alignment::TwelveDb ? "12" : "24") +
                      ", \"given\": " + given + ", \"series\": " + seriesJson(request.series);
    out += ", \"tolerance_pct\": ";
    out += request.tolerances
               ? "{\"r\": " + shortestText(request.tolerances->resistorPercent) +
                     ", \"c\": " + shortestText(request.tolerances->capacitorPercent) + "}"
               : "null";
    out += ", \"builds\": [";
    for (std::size_t i = 0; i < builds.size(); ++i) {
        out += (i > 0 ? ", " : "") + buildJson(builds[i]);
    }
    out += "]";
    if (!request.computed) {
        out += ", \"note\": \"" + std::string(nothingToSnap) + "\"";
    }
    return out + "}\n";
}

} // namespace calc
