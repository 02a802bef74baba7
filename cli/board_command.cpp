// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/board_command.hpp"

#include "calc/board_netlist.hpp"
#include "calc/board_response.hpp"
#include "calc/board_text.hpp"
#include "calc/number_reading.hpp"
#include "cli/bill_output.hpp"
#include "cli/command_line.hpp"
#include "cli/design_aids.hpp"
#include "cli/design_files.hpp"
#include "cli/echoed_text.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace cli {

namespace {

// Runs the command line of a board with one or more crossover points. The arguments are read into
// a BoardCommand, checked for options that clash, then either saved as a design file or built into
// a board and written as text. The option checks report by strings, an empty one meaning that
// nothing is wrong. Both ways in, from arguments alone or on top of inputs already there, end in
// runParsed, which returns 2 for wrong usage and 1 for a board that cannot be built. Board text
// reaches `out` only when the status is 0.
enum class Output { Table, Response, Spice, Bom };

// What the arguments said, before checked() has passed it. The optionals tell an option left out
// from one given with its default value, which the checks for clashing options need.
struct BoardCommand {
    calc::BoardInputs inputs;
    std::optional<Format> format;
    Output output = Output::Table;
    // `output` keeps just the last of these flags, so this count is what shows that more than one
    // was given; the same flag twice counts as two.
    int outputs = 0; // how many of --response, --spice and --bom
    // Made by the first of --from, --to and --points-per-octave; what is not given keeps Sweep's
    // own defaults.
    std::optional<calc::Sweep> sweep;
    // True once the inputs have their typed part value, from an option or from the inputs given; a
    // further --resistance or --capacitance is then refused.
    bool typedGiven = false;
    std::optional<std::string> saveDesign; // where to write the board's design file
};

// The comma-separated items of a list option.
std::vector<std::string_view> items(std::string_view text) {
    // Empty items are kept, so that they fail to read later: "300," gives "300" and "", and an
    // empty text gives one empty item. The views point into `text`.
    std::vector<std::string_view> list;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // For the last item `comma` is npos; npos - start is still at least what is left, and
        // substr cuts it to the end of the text.
        list.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return list;
        }
        start = comma + 1;
    }
}

// The items of a list option, each as `read` reads it; nothing where any item does not read.
template <typename T>
std::optional<std::vector<T>> listOf(std::string_view text,
                                     std::optional<T> (*read)(std::string_view item)) {
    // items() gives at least one item, so a list that reads is never empty.
    std::vector<T> values;
    for (const std::string_view item : items(text)) {
        const std::optional<T> value = read(item);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

std::optional<double> number(std::string_view item) {
    const calc::Reading reading = calc::readNumber(item);
    return reading.status == calc::ReadStatus::Ok ? std::optional(reading.value) : std::nullopt;
}

// The whole item must be used up: "12x" stops at the x and is refused, and so are "+3", " 3" and a
// number too large for an int. A minus sign does read, so a caller that needs a range has to check
// it.
std::optional<int> wholeNumber(std::string_view item) {
    int value = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error != std::errc{} || end != item.data() + item.size() || item.empty()) {
        return std::nullopt;
    }
    return value;
}

// Compares the text and not a number, so "24.0" does not read.
std::optional<calc::Alignment> alignment(std::string_view item) {
    return item == "12"   ? std::optional(calc::Alignment::TwelveDb)
           : item == "24" ? std::optional(calc::Alignment::TwentyFourDb)
           : item == "48" ? std::optional(calc::Alignment::FortyEightDb)
                          : std::nullopt;
}

std::optional<std::vector<double>> numbers(std::string_view text) {
    return listOf(text, number);
}

std::optional<std::vector<int>> wholeNumbers(std::string_view text) {
    return listOf(text, wholeNumber);
}

// Keeps the list that was read, or an empty one, in `into`: why it did not read, or nothing.
template <typename T>
std::string kept(const std::optional<std::vector<T>>& list, std::vector<T>& into, const char* why) {
    // A list that did not read empties `into` instead of leaving the old value; the reason
    // returned then ends the parsing, so the empty list is not used.
    into = list.value_or(std::vector<T>{});
    return list ? "" : why;
}

// Takes the one part value typed for the board. A second is refused even when it is of the same
// kind, since the inputs hold a single box and value.
std::string typedPart(BoardCommand& command, calc::Box box, std::string_view value) {
    if (command.typedGiven) {
        return "give one of --resistance and --capacitance for the board";
    }
    command.typedGiven = true;
    const calc::Reading reading = calc::readNumber(value);
    const bool ohms = box == calc::Box::Resistance;
    if (reading.status != calc::ReadStatus::Ok) {
        return std::string(ohms ? "--resistance" : "--capacitance") + " must be a number";
    }
    // From the unit typed to the one the inputs hold: a resistance is multiplied by its factor, a
    // capacitance divided by its own.
    command.inputs.typed = {box, ohms ? reading.value * calc::resistanceFactor
                                      : reading.value / calc::capacitanceFactor};
    return {};
}

// Applies one option with its value; returns why it is not valid usage, or nothing.
std::string apply(BoardCommand& command, std::string_view name, std::string_view value) {
    // Apart from the typed part, an option replaces what was there: of a repeated option the last
    // counts, and inputs given beforehand give way to it.
    calc::BoardInputs& inputs = command.inputs;
    if (name == "--crossover") {
        return kept(numbers(value), inputs.pointsHertz,
                    "--crossover must be frequencies in Hz, such as 300,3000");
    }
    if (name == "--alignment") {
        return kept(listOf(value, alignment), inputs.alignments,
                    "the alignment must be 12, 24 or 48, or one per point such as 24,48");
    }
    if (name == "--resistance" || name == "--capacitance") {
        return typedPart(command,
                         name == "--resistance" ? calc::Box::Resistance : calc::Box::Capacitance,
                         value);
    }
    if (name == "--level") {
        return kept(numbers(value), inputs.levelsDb,
                    "--level must be levels in dB, one per band, such as 0,-3.5,-6");
    }
    if (name == "--invert") {
        return kept(wholeNumbers(value), inputs.invertedBands,
                    "--invert must be band numbers, such as 2 or 1,3");
    }
    if (name == "--snap") {
        inputs.series = snapSeriesNamed(value);
        return inputs.series ? ""
                             : "unknown series \"" + echoed(value, 20) +
                                   "\": use E6, E12, E24, E48, E96 or E192, or a pair such as "
                                   "E24,E12";
    }
    if (name == "--tolerance") {
        inputs.tolerances = tolerancesNamed(value);
        return inputs.tolerances ? ""
                                 : "the tolerance must be two percentages from 0 to 50, for "
                                   "resistors and capacitors, such as 1,5";
    }
    if (name == "--build") {
        const auto builds = wholeNumbers(value);
        inputs.chosenBuilds.clear();
        // A list that did not read becomes the single number 0, which the test below refuses, so
        // one message covers both a bad list and a number below 1.
        for (const int build : builds.value_or(std::vector<int>{0})) {
            if (build < 1) {
                return "--build must be build numbers from 1, one per point, such as 1,2";
            }
            // Counted from 1 on the command line and from 0 in the inputs: "1,2" is kept as 0 and
            // 1.
            inputs.chosenBuilds.push_back(std::size_t(build - 1));
        }
        return {};
    }
    if (name == "--format") {
        command.format = value == "json"    ? std::optional(Format::Json)
                         : value == "csv"   ? std::optional(Format::Csv)
                         : value == "table" ? std::optional(Format::Table)
                                            : std::nullopt;
        return command.format ? "" : "the format must be table, json or csv";
    }
    if (name == "--from" || name == "--to") {
        const calc::Reading reading = calc::readNumber(value);
        // Written as a negated test so that a NaN would be refused as well.
        if (reading.status != calc::ReadStatus::Ok || !(reading.value > 0)) {
            return std::string(name) + " must be a frequency above 0";
        }
        // Whichever sweep option comes first makes the sweep and the later ones change that same
        // one, so their order does not matter.
        calc::Sweep& sweep = command.sweep ? *command.sweep : command.sweep.emplace();
        (name == "--from" ? sweep.fromHertz : sweep.toHertz) = reading.value;
        return {};
    }
    if (name == "--points-per-octave") {
        const auto points = wholeNumbers(value);
        // "12,24" reads as a list, so the size is tested too; it comes before front(), which needs
        // an item.
        if (!points || points->size() != 1 || points->front() < 1 || points->front() > 1000) {
            return "the points per octave must be a whole number from 1 to 1000";
        }
        (command.sweep ? *command.sweep : command.sweep.emplace()).pointsPerOctave =
            points->front();
        return {};
    }
    if (name == "--save-design") {
        command.saveDesign = std::string(value);
        return value.empty() ? "--save-design needs a file name" : "";
    }
    return "unknown option \"" + echoed(name, 40) + "\" for a board";
}

// Finds options that do not go together. It runs after all of them are read, so their order does
// not matter, and it reports the first clash it meets.
std::string checked(const BoardCommand& command) {
    if (command.saveDesign && (command.outputs > 0 || command.format || command.sweep)) {
        return "--save-design writes the file and prints nothing: leave out --format, "
               "--response, --spice and --bom";
    }
    if (command.outputs > 1) {
        return "choose one of --response, --spice and --bom";
    }
    // rendered() looks at the format just for the table and the bill; with the other outputs it
    // would be silently ignored.
    if (command.format && command.output != Output::Table && command.output != Output::Bom) {
        return "--format goes with the board's table or --bom, not --response or --spice";
    }
    if (command.sweep && command.output != Output::Response) {
        return "--from, --to and --points-per-octave go with --response";
    }
    // Equal ends are refused too. An end not given has its default, so --from alone fails here
    // when it is not below the default end.
    if (command.sweep && !(command.sweep->fromHertz < command.sweep->toHertz)) {
        return "the sweep must end above where it starts";
    }
    // This tests the inputs and not the options typed: where the inputs given already have a
    // series, --build needs no --snap beside it.
    if (!command.inputs.chosenBuilds.empty() && !command.inputs.series) {
        return "--build goes with --snap";
    }
    return {};
}

// Reads the arguments from left to right, stopping at the first mistake: it then returns nothing
// and leaves the reason in `problem`. With `given`, the options are applied on top of a copy of
// those inputs.
std::optional<BoardCommand> parsed(std::span<const std::string_view> arguments,
                                   std::string& problem, const calc::BoardInputs* given = nullptr) {
    BoardCommand command;
    command.inputs.alignments = {calc::Alignment::TwentyFourDb};
    if (given != nullptr) {
        command.inputs = *given;
        // The inputs given come with their part value, so typedPart() must refuse another.
        command.typedGiven = true;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Flags without a value match only as a whole argument; "--spice=x" goes on to apply(),
        // which does not know the name.
        if (argument == "--response" || argument == "--spice" || argument == "--bom") {
            command.output = argument == "--response" ? Output::Response
                             : argument == "--spice"  ? Output::Spice
                                                      : Output::Bom;
            ++command.outputs;
            continue;
        }
        if (argument == "--no-compensation") {
            command.inputs.compensated = false;
            continue;
        }
        // Caught here, before a value is looked for, so that both spellings get this message and
        // not the one for an unknown option.
        if (argument == "--frequency" || argument.starts_with("--frequency=")) {
            problem = "choose one of --crossover and --frequency";
            return std::nullopt;
        }
        const std::size_t equals = argument.find('=');
        // Without a "=" `equals` is npos, and this is the whole argument. Only the first "="
        // divides: "--save-design=a=b" names the file "a=b".
        const std::string_view name = argument.substr(0, equals);
        std::string_view value;
        if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size() && name.starts_with("--")) {
            // The next argument is the value whatever it looks like, so a list may begin with a
            // minus sign, as in "--level -3,0". Advancing `i` keeps it from being read again as an
            // option.
            value = arguments[++i];
        } else {
            problem = name.starts_with("--") ? std::string(name) + " needs a value"
                                             : "unknown option \"" + echoed(name, 40) + '"';
            return std::nullopt;
        }
        problem = apply(command, name, value);
        if (!problem.empty()) {
            return std::nullopt;
        }
    }
    problem = checked(command);
    if (!problem.empty()) {
        return std::nullopt;
    }
    return command;
}

// Writes the board in the output asked for. `status` is changed only when the sweep is too long,
// to 2 with an empty text, so the caller must set it to 0 first.
std::string rendered(const calc::Board& board, const BoardCommand& command, std::string& err,
                     int& status) {
    switch (command.output) {
    case Output::Response: {
        const calc::Sweep sweep = command.sweep.value_or(calc::Sweep{});
        // Counted before they are made; each point may add a row.
        const std::size_t rows =
            calc::sweepRowCount(sweep, board.points.front().request.target.frequencyHz) +
            board.points.size();
        if (rows > calc::maxSweepRows) {
            err += "tarnwick-calc: the sweep would have " + std::to_string(rows) +
                   " rows, more than " + std::to_string(calc::maxSweepRows) +
                   ": narrow it or use fewer points per octave\n";
            status = 2;
            return {};
        }
        const std::vector<double> hertz = calc::boardSweep(sweep, board);
        return calc::boardResponseCsv(calc::sampleBoard(board, hertz), board.bands.size());
    }
    case Output::Spice:
        return calc::boardNetlist(board);
    case Output::Bom:
        // The bill is CSV unless a format is given, while the board itself is a table.
        return billText(calc::boardBill(board), command.format.value_or(Format::Csv));
    case Output::Table:
        break;
    }
    // Only Output::Table comes this far, as the other outputs have returned.
    switch (command.format.value_or(Format::Table)) {
    case Format::Json:
        return calc::boardJson(board);
    case Format::Csv:
        return calc::boardCsv(board);
    case Format::Table:
        break;
    }
    return calc::boardTable(board);
}

} // namespace

// Checks the inputs and then builds, adding a message to `err` and returning nothing when either
// step fails. Building can end in a BoardIssue of its own or in a Failure, so both are tested
// after it.
std::optional<calc::Board> builtBoard(const calc::BoardInputs& inputs, bool withSpread,
                                      std::string& err) {
    const auto checked = calc::boardRequest(inputs);
    if (const auto* issue = std::get_if<calc::BoardIssue>(&checked)) {
        err += "tarnwick-calc: " + calc::message(*issue) + "\n";
        return std::nullopt;
    }
    // A copy, so that dropping the tolerances for a board without its spread leaves the caller's
    // inputs as they were.
    calc::BoardRequest request = std::get<calc::BoardRequest>(checked);
    if (!withSpread) {
        request.tolerances.reset();
    }
    auto board = calc::buildBoard(request);
    if (const auto* issue = std::get_if<calc::BoardIssue>(&board)) {
        err += "tarnwick-calc: " + calc::message(*issue) + "\n";
        return std::nullopt;
    }
    if (const auto* failure = std::get_if<calc::Failure>(&board)) {
        err += "tarnwick-calc: " + calc::message(*failure) + "\n";
        return std::nullopt;
    }
    // The board sits inside a variant, so a plain return would copy it; the move takes it out.
    return std::move(std::get<calc::Board>(board));
}

// Looks for the option in both spellings at any position, even where it stands as another option's
// value. A longer name such as "--crossovers" does not count.
bool asksForBoard(std::span<const std::string_view> arguments) {
    for (const std::string_view argument : arguments) {
        if (argument == "--crossover" || argument.starts_with("--crossover=")) {
            return true;
        }
    }
    return false;
}

namespace {

int runParsed(const std::optional<BoardCommand>& command, const std::string& problem,
              std::string& out, std::string& err) {
    if (!command) {
        err += "tarnwick-calc: " + problem + "\n" + std::string(usage);
        return 2;
    }
    // Comes before the build: saving needs only the inputs, and its status is passed on as it is.
    if (command->saveDesign) {
        return saveBoardDesign(command->inputs, *command->saveDesign, err);
    }
    const std::optional<calc::Board> board = builtBoard(command->inputs, true, err);
    if (!board) {
        return 1;
    }
    int status = 0;
    std::string text = rendered(*board, *command, err, status);
    if (status == 0) {
        out += text;
    } else {
        // rendered() has already put the reason in `err`; the usage follows it, as for other wrong
        // usage, and nothing goes to `out`.
        err += std::string(usage);
    }
    return status;
}

} // namespace

int runBoard(std::span<const std::string_view> arguments, std::string& out, std::string& err) {
    // Looked for before parsing, so --help works beside mistakes in the other arguments, and it
    // comes before --version when both are there.
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
        out += usage;
        return 0;
    }
    if (std::find(arguments.begin(), arguments.end(), "--version") != arguments.end()) {
        out += "tarnwick-calc " TARNWICK_CALC_VERSION "\n";
        return 0;
    }
    std::string problem;
    const std::optional<BoardCommand> command = parsed(arguments, problem);
    return runParsed(command, problem, out, err);
}

// The same run on top of inputs already there: the options change a copy, so `inputs` stays as it
// was for the caller.
int showBoard(const calc::BoardInputs& inputs, std::span<const std::string_view> arguments,
              std::string& out, std::string& err) {
    std::string problem;
    const std::optional<BoardCommand> command = parsed(arguments, problem, &inputs);
    return runParsed(command, problem, out, err);
}

} // namespace cli
