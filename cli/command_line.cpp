// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.hpp"

#include "calc/number_reading.hpp"
#include "calc/results_text.hpp"

#include <charconv>
#include <cmath>

namespace cli {

namespace {

enum class Option {
    Frequency,
    Resistance,
    Capacitance,
    Alignment,
    Section,
    Snap,
    Format,
    From,
    To,
    PointsPerOctave,
};

struct Named {
    std::string_view name;
    Option option;
};

constexpr Named valueOptions[] = {
    {"--frequency", Option::Frequency},
    {"--resistance", Option::Resistance},
    {"--capacitance", Option::Capacitance},
    {"--alignment", Option::Alignment},
    {"--section", Option::Section},
    {"--snap", Option::Snap},
    {"--format", Option::Format},
    {"--from", Option::From},
    {"--to", Option::To},
    {"--points-per-octave", Option::PointsPerOctave},
};

std::optional<Option> optionNamed(std::string_view name) {
    for (const Named& named : valueOptions) {
        if (named.name == name) {
            return named.option;
        }
    }
    return std::nullopt;
}

std::optional<double> positiveHertz(std::string_view text) {
    const calc::Reading reading = calc::readNumber(text);
    if (reading.status != calc::ReadStatus::Ok || !(reading.value > 0) ||
        !std::isfinite(reading.value)) {
        return std::nullopt;
    }
    return reading.value;
}

calc::Sweep& sweepOf(Request& request) {
    if (!request.sweep) {
        request.sweep = calc::Sweep{};
    }
    return *request.sweep;
}

// Applies one option's value; returns why it is not valid, or nothing.
std::string apply(Request& request, Option option, std::string_view value) {
    switch (option) {
    case Option::Frequency:
        request.frequency = value;
        return {};
    case Option::Resistance:
        request.resistance = value;
        return {};
    case Option::Capacitance:
        request.capacitance = value;
        return {};
    case Option::Alignment:
        if (value != "12" && value != "24") {
            return "the alignment must be 12 or 24";
        }
        request.alignment =
            value == "12" ? calc::Alignment::TwelveDb : calc::Alignment::TwentyFourDb;
        return {};
    case Option::Section:
        if (value != "low" && value != "high") {
            return "the section must be low or high";
        }
        request.section = value == "low" ? calc::Section::LowPass : calc::Section::HighPass;
        return {};
    case Option::Snap:
        request.snap = snapSeriesNamed(value);
        return request.snap ? std::string()
                            : "unknown series \"" + std::string(value.substr(0, 20)) +
                                  "\": use E6, E12, E24, E48, E96 or E192, or a pair such as "
                                  "E24,E12";
    case Option::Format:
        if (value != "table" && value != "json") {
            return "the format must be table or json";
        }
        request.format = value == "json" ? Format::Json : Format::Table;
        return {};
    case Option::From:
    case Option::To: {
        const std::optional<double> hertz = positiveHertz(value);
        if (!hertz) {
            return "the sweep's ends must be frequencies above 0";
        }
        (option == Option::From ? sweepOf(request).fromHertz : sweepOf(request).toHertz) = *hertz;
        return {};
    }
    case Option::PointsPerOctave: {
        int points = 0;
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), points);
        if (error != std::errc{} || end != value.data() + value.size() || points < 1 ||
            points > 1000) {
            return "the points per octave must be a whole number from 1 to 1000";
        }
        sweepOf(request).pointsPerOctave = points;
        return {};
    }
    }
    return "unknown option";
}

// Options that make sense only together.
std::string checkCombination(const Request& request) {
    if (request.format && !request.snap) {
        return "--format goes with --snap";
    }
    if (request.sweep && !request.response) {
        return "--from, --to and --points-per-octave go with --response";
    }
    if (request.response && request.spice) {
        return "choose one of --response and --spice";
    }
    if (request.format == Format::Json && (request.response || request.spice)) {
        return "--format json goes with --snap alone";
    }
    if (request.sweep && !(request.sweep->fromHertz < request.sweep->toHertz)) {
        return "the sweep must end above where it starts";
    }
    return {};
}

// The section to show or simulate: the best build from standard parts, or the exact values.
calc::Build chosenBuild(const Request& request, const calc::Entries& entries,
                        const calc::Quantities& exact, std::string& err) {
    if (request.snap) {
        if (const std::optional<calc::Box> snapped = calc::snappedPart(entries)) {
            return calc::rankBuilds(exact, *snapped, request.snap->resistors,
                                    request.snap->capacitors, request.alignment, request.section, 1)
                .front();
        }
        err += "lrcalc: " + std::string(nothingToSnap) + "\n";
    }
    return calc::exactBuild(exact, request.alignment, request.section);
}

} // namespace

Parsed parseArguments(std::span<const std::string_view> arguments) {
    Request request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "--response" || argument == "--spice") {
            (argument == "--help"       ? request.help
             : argument == "--response" ? request.response
                                        : request.spice) = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::optional<Option> option = optionNamed(argument.substr(0, equals));
        if (!option) {
            return {std::nullopt, "unknown option \"" + std::string(argument.substr(0, 40)) + '"'};
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The word after an option is its value, even when it starts with '-'.
            value = arguments[++i];
        } else {
            return {std::nullopt, std::string(argument) + " needs a value"};
        }
        if (std::string problem = apply(request, *option, value); !problem.empty()) {
            return {std::nullopt, std::move(problem)};
        }
    }
    if (std::string problem = checkCombination(request); !problem.empty()) {
        return {std::nullopt, std::move(problem)};
    }
    return {std::move(request), {}};
}

int run(std::span<const std::string_view> arguments, std::string& out, std::string& err) {
    const Parsed parsed = parseArguments(arguments);
    if (!parsed.request) {
        err += "lrcalc: " + parsed.problem + "\n" + std::string(usage);
        return 2;
    }
    const Request& request = *parsed.request;
    if (request.help) {
        out += usage;
        return 0;
    }
    const calc::Entries entries{request.frequency, request.resistance, request.capacitance};
    const calc::Result<calc::Quantities> quantities = calc::calculate(entries, request.alignment);
    const calc::Result<std::string> text =
        quantities.ok() ? calc::resultsText(quantities.value(), request.alignment, request.section)
                        : calc::Result<std::string>(quantities.failure());
    if (!text.ok()) {
        err += "lrcalc: " + calc::message(text.failure()) + "\n";
        return 1;
    }
    const calc::Quantities& exact = quantities.value();

    if (request.response || request.spice) {
        const calc::Build build = chosenBuild(request, entries, exact, err);
        if (request.response) {
            const SnapSeries series =
                request.snap.value_or(SnapSeries{calc::Series::E24, calc::Series::E24});
            const calc::Crossover crossover =
                calc::crossoverOf(build.ohms, build.farads, request.alignment,
                                  build.doublePart.value_or(calc::DoublePart::Pair),
                                  series.resistors, series.capacitors);
            out += calc::responseCsv(crossover, request.alignment,
                                     request.sweep.value_or(calc::Sweep{}));
        } else {
            const auto section = calc::stages(build.ohms, build.farads, build.doubled,
                                              request.alignment, request.section);
            out +=
                calc::spiceNetlist(section, request.alignment, request.section, exact.frequencyHz);
        }
        return 0;
    }
    if (request.snap) {
        const bool json = request.format == Format::Json;
        const std::optional<calc::Box> snapped = calc::snappedPart(entries);
        if (!snapped) {
            out += json ? nothingToSnapJson() : std::string(nothingToSnap) + "\n";
            return 0;
        }
        const std::vector<calc::Build> builds =
            calc::rankBuilds(exact, *snapped, request.snap->resistors, request.snap->capacitors,
                             request.alignment, request.section, 5);
        out += json ? buildsJson(builds)
                    : buildsTable(builds, exact, *snapped, *request.snap, request.alignment,
                                  request.section);
        return 0;
    }
    out += calc::withLineFeeds(text.value());
    return 0;
}

} // namespace cli
