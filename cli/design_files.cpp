// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design_files.hpp"

#include "calc/board_request.hpp"
#include "cli/board_command.hpp"
#include "cli/command_line.hpp"
#include "cli/safe_write.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <variant>

namespace cli {

namespace {

// At most one byte beyond the largest design file: enough to know a file is too large.
std::optional<std::string> readBounded(const std::string& path, std::string& why) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes(calc::maxDesignFileBytes + 1, '\0');
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        why = "it could not be read";
        return std::nullopt;
    }
    bytes.resize(read);
    return bytes;
}

} // namespace

std::optional<calc::DesignDocument> readDesign(const std::string& path, std::string& err) {
    std::string why;
    const std::optional<std::string> bytes = readBounded(path, why);
    const calc::DesignFileReading reading =
        bytes ? calc::readDesignFile(*bytes) : calc::DesignFileReading{std::nullopt, why + '.'};
    if (!reading.document) {
        err += "tarnwick-calc: " + path + " cannot be opened: " + reading.problem + "\n";
    }
    return reading.document;
}

Request requestFromDesign(const calc::DesignDocument& document, const Request& given) {
    const calc::BoardInputs& board = document.board;
    Request request = given;
    request.design.reset();
    const calc::TypedEntries entries = calc::entriesOf(document);
    request.frequency = entries.frequency;
    request.resistance = entries.resistance;
    request.capacitance = entries.capacitance;
    request.decimalSeparator = entries.decimalSeparator;
    request.alignment = board.alignments.front();
    request.section = document.section;
    request.snap = board.series;
    // The table and the JSON list every build with its spread; the response and the netlist
    // are of the chosen build.
    // The bill of materials is of the chosen build too, and names the tolerances.
    const bool oneBuild = request.response || request.spice || request.bom;
    request.tolerances = request.response || request.spice ? std::nullopt : board.tolerances;
    if (oneBuild && !request.build && board.series && !board.chosenBuilds.empty()) {
        request.build = int(board.chosenBuilds.front()) + 1;
    }
    return request;
}

calc::DesignDocument designOf(const Request& request, const calc::Quantities& target) {
    return calc::twoWayDocument(
        {request.frequency, request.resistance, request.capacitance, request.decimalSeparator},
        target,
        {request.alignment, request.section, request.snap, request.tolerances,
         request.build ? std::optional(std::size_t(*request.build - 1)) : std::nullopt});
}

namespace {

int written(const calc::DesignDocument& document, const std::string& path, std::string& err) {
    const std::string why = writeWhole(path, calc::designFileText(document));
    if (!why.empty()) {
        err += "tarnwick-calc: " + path + " could not be written: " + why + "\n";
        return 1;
    }
    return 0;
}

} // namespace

int saveDesign(const Request& request, const calc::Quantities& target, std::string& err) {
    const calc::DesignDocument document = designOf(request, target);
    const auto checked = calc::boardRequest(document.board);
    if (const auto* issue = std::get_if<calc::BoardIssue>(&checked)) {
        err += "tarnwick-calc: " + calc::message(*issue) + "\n";
        return 1;
    }
    return written(document, *request.saveDesign, err);
}

int saveBoardDesign(const calc::BoardInputs& inputs, const std::string& path, std::string& err) {
    // Built once without the spread, which a file does not hold: a point that cannot be built,
    // or a chosen build that is not listed, is refused before anything is written.
    if (!builtBoard(inputs, false, err)) {
        return 1;
    }
    calc::DesignDocument document;
    document.board = inputs;
    return written(document, path, err);
}

} // namespace cli
