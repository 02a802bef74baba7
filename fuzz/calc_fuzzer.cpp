// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes reading, calculation, the results text and the design aids. The input's first byte
// picks the alignment, the section and the decimal separator (bits 0 to 3), the series to build
// from (bits 4 to 6; 6 and 7 build nothing) and whether parts have tolerances (bit 7); the rest
// holds the three entry texts, split by the byte 0x1E. Every input must give a short one-line
// message or a well-formed results text, and the design aids a clear refusal or texts without
// inf or nan.
#include "calc/build_metrics.hpp"
#include "calc/crossover_netlist.hpp"
#include "calc/design_text.hpp"
#include "calc/results_text.hpp"
#include "tests/support/results_shape.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr char textSeparator = '\x1e';
constexpr std::size_t longestMessage = 160;
constexpr std::array<std::string_view, 4> decimalSeparators = {".", ",", "\u066b", "'"};

[[noreturn]] void fault(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s: %.*s\n", what, int(detail.size()), detail.data());
    std::abort();
}

void checkMessage(const calc::Failure& failure) {
    const std::string message = calc::message(failure);
    if (message.empty() || message.size() > longestMessage ||
        message.find_first_of("\r\n") != std::string::npos) {
        fault("bad message", message);
    }
}

void checkFinite(const char* what, const std::string& text) {
    if (text.find("inf") != std::string::npos || text.find("nan") != std::string::npos) {
        fault(what, text.substr(0, 2000));
    }
}

// The builds, their texts, and the response and netlist of the first one, at the crossover
// and at the ends of a wide sweep.
void checkDesign(const calc::Entries& entries, const calc::Quantities& target,
                 calc::Alignment alignment, calc::Section section, std::uint8_t choices) {
    const int series = (choices >> 4) & 7;
    if (series > 5) {
        return;
    }
    const auto standard = calc::Series(series);
    std::optional<calc::Tolerances> tolerances;
    if (choices & 0x80) {
        tolerances = calc::Tolerances{1, 5};
    }
    // Few draws: the spread's code is the same, and the fuzzer runs many more inputs a second.
    const calc::DesignRequest request{
        target, calc::snappedPart(entries), {standard, standard}, alignment, tolerances, 5, 16};
    const auto design = calc::designCrossovers(request);
    const auto exact = calc::exactCrossover(target, alignment);
    if (!design.ok()) {
        checkMessage(design.failure());
        return;
    }
    const std::vector<calc::CrossoverBuild>& builds = design.value().builds;
    checkFinite("design table", calc::tableText(calc::designTable(design.value())));
    checkFinite("design json", calc::designJson(design.value()));
    checkFinite("design csv", calc::designCsv(design.value()));
    if (!builds.empty() || exact.ok()) {
        const calc::CrossoverBuild& build = builds.empty() ? exact.value() : builds.front();
        const calc::Crossover crossover = calc::crossoverOf(build, alignment);
        const double f = target.frequencyHz;
        if (f > 0 && std::isfinite(f)) {
            const std::vector<double> hertz = calc::sweepFrequencies({4.9e-324, 1.7e308, 1}, f);
            checkFinite(
                "response",
                calc::responseCsv(calc::sampleResponse(crossover, alignment, hertz), alignment));
            checkFinite("netlist",
                        calc::spiceNetlist(section == calc::Section::LowPass ? crossover.lowPass
                                                                             : crossover.highPass,
                                           alignment, section, f));
            checkFinite("crossover netlist", calc::crossoverNetlist(build, alignment, f));
        }
    } else {
        checkMessage(exact.failure());
    }
}

std::string_view nextText(std::string_view& rest, bool last) {
    const std::size_t end = last ? std::string_view::npos : rest.find(textSeparator);
    const std::string_view text = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t choices = data[0];
    const auto alignment = choices & 1 ? calc::Alignment::TwelveDb : calc::Alignment::TwentyFourDb;
    const auto section = choices & 2 ? calc::Section::HighPass : calc::Section::LowPass;
    const std::string_view separator = decimalSeparators[(choices >> 2) & 3];

    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    calc::Entries entries;
    entries.frequency = nextText(rest, false);
    entries.resistance = nextText(rest, false);
    entries.capacitance = nextText(rest, true);

    const calc::Result<std::string> text =
        calc::calculateResultsText(entries, alignment, section, separator);
    const bool twoFilled = calc::filledEntryCount(entries) == 2;
    if (!text.ok()) {
        checkMessage(text.failure());
        if ((text.failure().kind == calc::FailureKind::WrongEntryCount) == twoFilled) {
            fault("count failure does not match the count", calc::message(text.failure()));
        }
        return 0;
    }
    std::string why;
    if (!twoFilled || !support::isResultsText(text.value(), alignment, section, "\r\n", &why)) {
        fault("malformed results text", why);
    }
    checkDesign(entries, calc::calculate(entries, alignment, separator).value(), alignment, section,
                choices);
    return 0;
}
