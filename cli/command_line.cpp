// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.hpp"

#include "calc/build_metrics.hpp"
#include "calc/crossover_netlist.hpp"
#include "calc/design_text.hpp"
#include "calc/number_reading.hpp"
#include "calc/request.hpp"
#include "calc/results_text.hpp"
#include "cli/bill_output.hpp"
#include "cli/board_command.hpp"
#include "cli/design_files.hpp"
#include "cli/echoed_text.hpp"

#include <charconv>
#include <cmath>

namespace cli {

namespace {

// Turns the words of the command line into a Request, checks it and writes the answer to `out` or
// a message to `err`. run() hands the board form to runBoard(); otherwise parseArguments() looks
// up each option, apply() stores its value and checkCombination() tests the options together. With
// --design the inputs come from a file, so that last test waits until the file is read.
// runRequest() then calculates the quantities and goes on to save, simulate, rank or print them.
// The exit status is 1 when the values, a build or the reading of a design file fail, and 2 for
// invalid usage.
enum class Option {
    Frequency,
    Resistance,
    Capacitance,
    Alignment,
    Section,
    Snap,
    // The order matters here: apply() takes every option up to and including this one as an input
    // that a design file would supply. A new input option belongs above this line, an output
    // option below it.
    Tolerance,
    Format,
    Build,
    From,
    To,
    PointsPerOctave,
    Design,
    SaveDesign,
};

// Ties the spelling of an option to its enumerator, for options that take a value. Flags without a
// value are matched in parseArguments() instead.
struct Named {
    std::string_view name;
    Option option;
};

// A new option needs an entry here, an enumerator and a case in apply(); without the entry its
// name is reported as unknown.
constexpr Named valueOptions[] = {
    {"--frequency", Option::Frequency},
    {"--resistance", Option::Resistance},
    {"--capacitance", Option::Capacitance},
    {"--alignment", Option::Alignment},
    {"--section", Option::Section},
    {"--snap", Option::Snap},
    {"--tolerance", Option::Tolerance},
    {"--format", Option::Format},
    {"--build", Option::Build},
    {"--from", Option::From},
    {"--to", Option::To},
    {"--points-per-octave", Option::PointsPerOctave},
    {"--design", Option::Design},
    {"--save-design", Option::SaveDesign},
};

// This count goes into the design request, while listedBuilds, one higher, is the upper limit that
// --build accepts.
constexpr int rankedBuilds = 5;
// The ranked builds and, after them, the best one keeping the typed part.
constexpr int listedBuilds = rankedBuilds + 1;

// Matches the whole name, so abbreviations such as --freq are not found. The caller has already
// cut off any "=value".
std::optional<Option> optionNamed(std::string_view name) {
    for (const Named& named : valueOptions) {
        if (named.name == name) {
            return named.option;
        }
    }
    return std::nullopt;
}

// Accepts a decimal integer that fills the whole text and lies within both limits, which are
// included. With limits 1 and 6, "6" gives 6, while "7", "+3", "3x", " 3" and an empty text give
// nothing.
std::optional<int> wholeNumber(std::string_view text, int lowest, int highest) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end pointer is compared because from_chars stops at the first character it cannot use
    // and still reports success: "3x" would otherwise read as 3. A number too large for an int
    // sets the error instead.
    if (error != std::errc{} || end != text.data() + text.size() || number < lowest ||
        number > highest) {
        return std::nullopt;
    }
    return number;
}

// Creates the sweep on first use, so that --from alone leaves the other fields at their defaults.
// Call it only when storing a value, since checkCombination() takes the mere presence of a sweep
// as a sign that a sweep option was typed.
calc::Sweep& sweepOf(Request& request) {
    if (!request.sweep) {
        request.sweep = calc::Sweep{};
    }
    return *request.sweep;
}

// Reads --from or --to into the sweep; returns why it is not valid, or nothing.
std::string applySweepEnd(Request& request, Option option, std::string_view value) {
    const std::string name = option == Option::From ? "--from" : "--to";
    const calc::Reading reading = calc::readNumber(value);
    // Tested before the general check, so that a number too large or too small gets its own
    // message and not the one about being above 0.
    if (reading.status == calc::ReadStatus::OutOfRange) {
        return name + " is beyond the range of a double";
    }
    // Written as a negated comparison so that a value that compares false with everything, such as
    // NaN, is refused along with 0 and negative numbers.
    if (reading.status != calc::ReadStatus::Ok || !(reading.value > 0)) {
        return name + " must be a frequency above 0";
    }
    (option == Option::From ? sweepOf(request).fromHertz : sweepOf(request).toHertz) =
        reading.value;
    return {};
}

// Applies one option's value; returns why it is not valid, or nothing.
std::string apply(Request& request, Option option, std::string_view value) {
    // Once true this stays true, whatever options follow. The comparison relies on the order of
    // the enumerators.
    request.inputsGiven = request.inputsGiven || option <= Option::Tolerance;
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
        // The text itself is compared, so "24.0" or "024" is refused. Past this test the last
        // branch of the choice below can only mean 48.
        if (value != "12" && value != "24" && value != "48") {
            return "the alignment must be 12, 24 or 48";
        }
        request.alignment = value == "12"   ? calc::Alignment::TwelveDb
                            : value == "24" ? calc::Alignment::TwentyFourDb
                                            : calc::Alignment::FortyEightDb;
        return {};
    case Option::Section:
        if (value != "low" && value != "high") {
            return "the section must be low or high";
        }
        request.section = value == "low" ? calc::Section::LowPass : calc::Section::HighPass;
        return {};
    case Option::Snap:
        request.snap = snapSeriesNamed(value);
        // The empty optional left by an unknown series doubles as the failure sign. The request
        // then holds no series, but parseArguments() discards it with the problem.
        return request.snap ? std::string()
                            : "unknown series \"" + echoed(value, 20) +
                                  "\": use E6, E12, E24, E48, E96 or E192, or a pair such as "
                                  "E24,E12";
    case Option::Tolerance:
        request.tolerances = tolerancesNamed(value);
        return request.tolerances ? std::string()
                                  : "the tolerance must be two percentages from 0 to 50, for "
                                    "resistors and capacitors, such as 1,5";
    case Option::Format:
        if (value != "table" && value != "json" && value != "csv") {
            return "the format must be table, json or csv";
        }
        request.format = value == "json"  ? Format::Json
                         : value == "csv" ? Format::Csv
                                          : Format::Table;
        return {};
    case Option::Build:
        request.build = wholeNumber(value, 1, listedBuilds);
        // The 6 in the message is typed out and has to follow listedBuilds, as does the range in
        // the usage text.
        return request.build ? std::string() : "the build must be a whole number from 1 to 6";
    case Option::From:
    case Option::To:
        return applySweepEnd(request, option, value);
    case Option::PointsPerOctave: {
        const std::optional<int> points = wholeNumber(value, 1, 1000);
        if (!points) {
            return "the points per octave must be a whole number from 1 to 1000";
        }
        sweepOf(request).pointsPerOctave = *points;
        return {};
    }
    case Option::Design:
    case Option::SaveDesign:
        // Only an empty name is refused here, as given by "--design=". Whether the file can be
        // read or written shows later, when it is used.
        if (value.empty()) {
            return std::string(option == Option::Design ? "--design" : "--save-design") +
                   " needs a file name";
        }
        (option == Option::Design ? request.design : request.saveDesign) = std::string(value);
        return {};
    }
    return "unknown option";
}

// Options that make sense only together.
std::string checkCombination(const Request& request) {
    // Saving comes first because it excludes the output options altogether; the checks below can
    // then treat the remaining combinations separately.
    if (request.saveDesign &&
        (request.format || request.response || request.spice || request.bom)) {
        return "--save-design writes the file and prints nothing: leave out --format, "
               "--response, --spice and --bom";
    }
    // When saving, --build needs only --snap, as the choice is stored and not shown. Without
    // saving, the later check on --build also asks for an output that uses one build: --snap E24
    // --build 2 is refused, and adding --spice makes it valid.
    if (request.build && request.saveDesign && !request.snap) {
        return "--build goes with --snap";
    }
    if (request.format && !request.snap && !request.bom) {
        return "--format goes with --snap or --bom";
    }
    if (request.tolerances && !request.snap) {
        return "--tolerance goes with --snap";
    }
    if (request.build && !request.saveDesign &&
        !(request.snap && (request.response || request.spice || request.bom))) {
        return "--build goes with --snap and one of --response, --spice and --bom";
    }
    if (request.sweep && !request.response) {
        return "--from, --to and --points-per-octave go with --response";
    }
    // Each flag counts as 0 or 1, so a sum of 2 or 3 means that more than one output was asked
    // for.
    if (int(request.response) + int(request.spice) + int(request.bom) > 1) {
        return "choose one of --response, --spice and --bom";
    }
    // An explicit table format passes here, and json or csv with --bom does too, since the bill
    // can be written in all three.
    if (request.format && request.format != Format::Table && (request.response || request.spice)) {
        return "--format json and csv go with --snap alone";
    }
    // --bom is left out of this test because the bill takes the tolerances as part of its
    // contents.
    if (request.tolerances && (request.response || request.spice)) {
        return "--tolerance goes with the --snap table or JSON, not --response or --spice";
    }
    // An end that was not typed keeps its default and is compared as well. With the usage text's
    // default end of 100 kHz, --from 200000 alone is refused, and so are two equal ends.
    if (request.sweep && !(request.sweep->fromHertz < request.sweep->toHertz)) {
        return "the sweep must end above where it starts";
    }
    return {};
}

// The crossover to show or simulate: a ranked build from standard parts, or the exact values.
// Nothing, with the reason in `err`, when there is none to show.
std::optional<calc::CrossoverBuild>
chosenBuild(const Request& request, const calc::DesignRequest& design, std::string& err) {
    // Without --snap there is no ranking, so request.build plays no part and the exact values are
    // the one build there is.
    if (!request.snap) {
        const auto exact = calc::exactCrossover(design.target, design.alignment);
        if (!exact.ok()) {
            err += "tarnwick-calc: " + calc::message(exact.failure()) + "\n";
            return std::nullopt;
        }
        return exact.value();
    }
    const auto ranked = calc::designCrossovers(design);
    if (!ranked.ok()) {
        err += "tarnwick-calc: " + calc::message(ranked.failure()) + "\n";
        return std::nullopt;
    }
    const std::vector<calc::CrossoverBuild>& builds = ranked.value().builds;
    // Builds are numbered from 1 for the user and from 0 in the vector: no --build gives index 0,
    // and --build 6 gives index 5.
    const std::size_t index = std::size_t(request.build.value_or(1)) - 1;
    // The parser limits --build to 6, but the search may list fewer. With 5 builds listed, index 5
    // is refused here and not read past the end.
    if (index >= builds.size()) {
        err += "tarnwick-calc: only " + std::to_string(builds.size()) +
               " crossovers could be built from standard parts\n";
        return std::nullopt;
    }
    return builds[index];
}

// Returns 0 when the sweep fits and the usage status 2 when it has too many rows; exactly
// maxSweepRows rows still fit.
int sweepRefused(const calc::Sweep& sweep, double targetHertz, std::string& err) {
    const std::size_t rows = calc::sweepRowCount(sweep, targetHertz);
    if (rows <= calc::maxSweepRows) {
        return 0;
    }
    err += "tarnwick-calc: the sweep would have " + std::to_string(rows) + " rows, more than " +
           std::to_string(calc::maxSweepRows) + ": narrow it or use fewer points per octave\n" +
           std::string(usage);
    return 2;
}

// Produces the one output asked for from a single build. The caller makes sure that --response,
// --spice or --bom is set, so once the bill and the response are ruled out, the netlist is what
// remains.
int showBuild(const Request& request, const calc::DesignRequest& design, std::string& out,
              std::string& err) {
    const calc::Sweep sweep = request.sweep.value_or(calc::Sweep{});
    // The row count is tested before the build is chosen, so an oversized sweep is refused without
    // searching for crossovers or allocating its frequencies.
    if (request.response) {
        if (const int status = sweepRefused(sweep, design.target.frequencyHz, err)) {
            return status;
        }
    }
    const std::optional<calc::CrossoverBuild> build = chosenBuild(request, design, err);
    if (!build) {
        return 1;
    }
    // Without --format the bill is CSV, whereas the ranking in rendered() falls back to the table.
    // The series and the tolerances are passed from the request, not from the design.
    if (request.bom) {
        out += billText(
            calc::crossoverBill(*build, request.alignment, request.snap, request.tolerances),
            request.format.value_or(Format::Csv));
        return 0;
    }
    const calc::Crossover crossover = calc::crossoverOf(*build, request.alignment);
    if (request.response) {
        const std::vector<double> hertz = calc::sweepFrequencies(sweep, design.target.frequencyHz);
        out += calc::responseCsv(calc::sampleResponse(crossover, request.alignment, hertz),
                                 request.alignment);
    } else if (request.snap) {
        out += calc::crossoverNetlist(*build, request.alignment, design.target.frequencyHz);
    } else {
        // With exact values the netlist covers one section, picked by --section. With --snap the
        // branch above writes the whole crossover and the section is not consulted.
        const bool low = request.section == calc::Section::LowPass;
        out += calc::spiceNetlist(low ? crossover.lowPass : crossover.highPass, request.alignment,
                                  request.section, design.target.frequencyHz);
    }
    return 0;
}

// No format means the table. The switch names every Format and has no default, so a compiler can
// warn when a new one is not handled.
std::string rendered(const calc::Design& design, std::optional<Format> format) {
    switch (format.value_or(Format::Table)) {
    case Format::Json:
        return calc::designJson(design);
    case Format::Csv:
        return calc::designCsv(design);
    case Format::Table:
        break;
    }
    return calc::tableText(calc::designTable(design));
}

} // namespace

// Flags are matched first as whole words, then options with a value as "--name value" or
// "--name=value". The first problem ends the parsing. An option given twice keeps its last value,
// since each one overwrites the field.
Parsed parseArguments(std::span<const std::string_view> arguments) {
    Request request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        bool* flag = argument == "--help"       ? &request.help
                     : argument == "--version"  ? &request.version
                     : argument == "--response" ? &request.response
                     : argument == "--spice"    ? &request.spice
                     : argument == "--bom"      ? &request.bom
                                                : nullptr;
        if (flag) {
            *flag = true;
            continue;
        }
        // Cuts at the first '=', so "--design=a=b" names the file "a=b". With no '=' the position
        // is npos and substr() yields the whole argument.
        const std::size_t equals = argument.find('=');
        const std::optional<Option> option = optionNamed(argument.substr(0, equals));
        if (!option) {
            // A flag with a value, such as "--help=1", ends up here too: it equals no flag and the
            // table does not list it.
            return {std::nullopt, "unknown option \"" + echoed(argument, 40) + '"'};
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
    if (request.design && request.saveDesign) {
        return {std::nullopt, "choose one of --design and --save-design"};
    }
    // Refused rather than merged, so that no typed input can disagree with the file. --build and
    // the output options do not count as inputs and may go with --design.
    if (request.design && request.inputsGiven) {
        return {std::nullopt, "--design takes the inputs, the series and the tolerances from "
                              "the file: leave out the options that give them"};
    }
    // A design file's options are checked once they are read from it.
    if (std::string problem = request.design ? std::string() : checkCombination(request);
        !problem.empty()) {
        return {std::nullopt, std::move(problem)};
    }
    return {std::move(request), {}};
}

namespace {
// Declared ahead because run() calls it before its definition further down.
int runRequest(const Request& request, std::string& out, std::string& err);
} // namespace

int run(std::span<const std::string_view> arguments, std::string& out, std::string& err) {
    // Decided before parsing because the board form has its own grammar: a list such as
    // --alignment 24,48,24 would be refused by apply().
    if (asksForBoard(arguments)) {
        return runBoard(arguments, out, err);
    }
    const Parsed parsed = parseArguments(arguments);
    if (!parsed.request) {
        err += "tarnwick-calc: " + parsed.problem + "\n" + std::string(usage);
        return 2;
    }
    // --help and --version win over --design: the file is not opened, and runRequest() prints
    // their text.
    if (parsed.request->design && !parsed.request->help && !parsed.request->version) {
        const std::optional<calc::DesignDocument> document =
            readDesign(*parsed.request->design, err);
        if (!document) {
            return 1;
        }
        if (document->board.pointsHertz.size() > 1 || !document->entries) {
            // A board, of one point too where it was not typed as a two-way crossover: shown
            // as --crossover shows one, with the output asked for beside it.
            std::vector<std::string_view> outputs;
            // Drops --design and its file name in both spellings and keeps the rest in order:
            // "--design a.tarnwick --spice" leaves "--spice". The views still point into the
            // caller's arguments.
            for (std::size_t i = 0; i < arguments.size(); ++i) {
                if (arguments[i] == "--design") {
                    ++i;
                } else if (!arguments[i].starts_with("--design=")) {
                    outputs.push_back(arguments[i]);
                }
            }
            return showBoard(document->board, outputs, out, err);
        }
        const std::optional<Request> fromFile = requestFromDesign(*document, *parsed.request);
        // This is the combination test that parseArguments() put off. A --build typed next to
        // --design, for example, needs a series that may come from the file.
        if (std::string problem = checkCombination(*fromFile); !problem.empty()) {
            err += "tarnwick-calc: " + problem + "\n" + std::string(usage);
            return 2;
        }
        return runRequest(*fromFile, out, err);
    }
    return runRequest(*parsed.request, out, err);
}

namespace {

// Calculates first and then picks one output: design file, single build, ranking or plain results.
// The order of the branches relies on checkCombination() having refused requests that ask for
// conflicting outputs.
int runRequest(const Request& request, std::string& out, std::string& err) {
    if (request.help) {
        out += usage;
        return 0;
    }
    if (request.version) {
        out += "tarnwick-calc " TARNWICK_CALC_VERSION "\n";
        return 0;
    }
    const calc::Entries entries{request.frequency, request.resistance, request.capacitance};
    const calc::Result<calc::Quantities> quantities =
        calc::calculate(entries, request.alignment, request.decimalSeparator);
    // The text is made whatever the output, so quantities that cannot be calculated or written out
    // stop a save, a netlist and a ranking as well.
    const calc::Result<std::string> text =
        quantities.ok() ? calc::resultsText(quantities.value(), request.alignment, request.section)
                        : calc::Result<std::string>(quantities.failure());
    if (!text.ok()) {
        err += "tarnwick-calc: " + calc::message(text.failure()) + "\n";
        return 1;
    }
    // The E24 pair fills the place of a missing --snap; showBuild() then uses just the target and
    // the alignment. With --bom the tolerances are kept out of the design request and reach the
    // bill through showBuild().
    const calc::DesignRequest design =
        calc::designRequest(
            entries, {request.alignment,
                      request.snap.value_or(calc::PartSeries{calc::Series::E24, calc::Series::E24}),
                      request.bom ? std::nullopt : request.tolerances, rankedBuilds})
            .value();
    if (request.saveDesign) {
        return saveDesign(request, quantities.value(), err);
    }
    if (request.response || request.spice || request.bom) {
        return showBuild(request, design, out, err);
    }
    if (request.snap) {
        const auto ranked = calc::designCrossovers(design);
        if (!ranked.ok()) {
            err += "tarnwick-calc: " + calc::message(ranked.failure()) + "\n";
            return 1;
        }
        out += rendered(ranked.value(), request.format);
        return 0;
    }
    out += calc::withLineFeeds(text.value());
    return 0;
}

} // namespace

} // namespace cli
