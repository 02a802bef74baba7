// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the crossover board. The input's first byte picks the number of points (bits 0 and 1),
// whether there is one alignment or one per point (bit 2), the typed part (bit 3), the series to
// build from (bits 4 to 6; 6 and 7 build from the exact values) and whether the all-passes are
// left out (bit 7); the second byte the alignments (two bits a point) and the bands to invert;
// then up to three points, the typed part and a level per band, as eight-byte doubles. Every
// input must give a clear refusal or texts without inf or nan.
#include "calc/board_netlist.hpp"
#include "calc/board_response.hpp"
#include "calc/board_text.hpp"
#include "calc/bom_text.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t longestMessage = 160;

[[noreturn]] void fault(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, int(detail.size()), detail.data());
    std::abort();
}

void checkFinite(const char* what, const std::string& text) {
    if (text.find("inf") != std::string::npos || text.find("nan") != std::string::npos) {
        fault(what, text.substr(0, 2000));
    }
}

void checkMessage(const std::string& message) {
    if (message.empty() || message.size() > longestMessage ||
        message.find_first_of("\r\n") != std::string::npos) {
        fault("bad message", message);
    }
}

// The next double of the input, or nothing where it has run out.
std::optional<double> nextDouble(const std::uint8_t*& data, std::size_t& size) {
    if (size < sizeof(double)) {
        return std::nullopt;
    }
    double value;
    std::memcpy(&value, data, sizeof value);
    data += sizeof value;
    size -= sizeof value;
    return value;
}

calc::Alignment alignmentOf(int bits) {
    return bits == 0   ? calc::Alignment::TwelveDb
           : bits == 1 ? calc::Alignment::FortyEightDb
                       : calc::Alignment::TwentyFourDb;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::uint8_t choices = data[0];
    const std::uint8_t more = data[1];
    data += 2;
    size -= 2;
    calc::BoardInputs inputs;
    const int points = (choices & 3) + 1; // 4 is one too many, refused
    for (int p = 0; p < points; ++p) {
        if (const auto value = nextDouble(data, size)) {
            inputs.pointsHertz.push_back(*value);
        }
    }
    const int alignments = choices & 4 ? points : 1;
    for (int a = 0; a < alignments; ++a) {
        inputs.alignments.push_back(alignmentOf((more >> (2 * a)) & 3));
    }
    if (const auto value = nextDouble(data, size)) {
        inputs.typed = {choices & 8 ? calc::Box::Capacitance : calc::Box::Resistance, *value};
    }
    while (const auto level = nextDouble(data, size)) {
        inputs.levelsDb.push_back(*level);
    }
    if (more & 0x40) {
        inputs.invertedBands.push_back(2);
    }
    const int series = (choices >> 4) & 7;
    if (series <= 5) {
        inputs.series = calc::PartSeries{calc::Series(series), calc::Series(series)};
    }
    inputs.compensated = !(choices & 0x80);
    const auto request = calc::boardRequest(inputs);
    if (const auto* issue = std::get_if<calc::BoardIssue>(&request)) {
        checkMessage(calc::message(*issue));
        return 0;
    }
    const auto board = calc::buildBoard(std::get<calc::BoardRequest>(request));
    if (const auto* issue = std::get_if<calc::BoardIssue>(&board)) {
        checkMessage(calc::message(*issue));
        return 0;
    }
    if (const auto* failure = std::get_if<calc::Failure>(&board)) {
        checkMessage(calc::message(*failure));
        return 0;
    }
    const calc::Board& built = std::get<calc::Board>(board);
    checkFinite("board table", calc::boardTable(built));
    checkFinite("board json", calc::boardJson(built));
    checkFinite("board csv", calc::boardCsv(built));
    checkFinite("board netlist", calc::boardNetlist(built));
    checkFinite("board bom", calc::bomCsv(calc::boardBill(built)));
    const std::vector<double> hertz = calc::boardSweep({4.9e-324, 1.7e308, 1}, built);
    checkFinite("board response",
                calc::boardResponseCsv(calc::sampleBoard(built, hertz), built.bands.size()));
    return 0;
}
