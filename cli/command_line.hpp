// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_response.hpp"
#include "cli/design_aids.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

inline constexpr std::string_view usage =
    "Usage: lrcalc [--frequency TEXT] [--resistance TEXT] [--capacitance TEXT]\n"
    "              [--alignment 12|24] [--section low|high]\n"
    "              [--snap SERIES [--format table|json]]\n"
    "              [--response [--from HZ] [--to HZ] [--points-per-octave N] | --spice]\n"
    "\n"
    "Works out the missing value of a Linkwitz-Riley crossover section from two of\n"
    "frequency (Hz), resistance (kOhms) and capacitance (nF), and prints the results.\n"
    "An option left out is an empty box. The defaults are --alignment 24 --section low.\n"
    "\n"
    "  --snap SERIES    rank the five best builds from standard parts: E6, E12, E24, E48,\n"
    "                   E96 or E192, or a pair for R and C such as E24,E12. The computed\n"
    "                   part is snapped; the 2C or 2R part is the nearest standard value or\n"
    "                   two equal parts. --format json prints the same as JSON.\n"
    "  --response       print the response of the low pass, the high pass and their sum as\n"
    "                   CSV, from 10 Hz to 100 kHz at 20 points per octave; with --snap, of\n"
    "                   the best build.\n"
    "  --spice          print a SPICE netlist of the section, with an AC analysis and the\n"
    "                   gain measured at the crossover; with --snap, of the best build.\n"
    "\n"
    "Examples:\n"
    "  lrcalc --frequency 1000 --resistance 10\n"
    "  lrcalc --frequency 1000 --resistance 10 --snap E24,E12\n"
    "  lrcalc --frequency 1000 --resistance 10 --response --points-per-octave 6\n"
    "  lrcalc --frequency 1000 --resistance 10 --section high --spice > section.cir\n";

enum class Format { Table, Json };

// What the command line asks for. The entry texts are kept exactly as given.
struct Request {
    std::string frequency;
    std::string resistance;
    std::string capacitance;
    calc::Alignment alignment = calc::Alignment::TwentyFourDb;
    calc::Section section = calc::Section::LowPass;
    std::optional<SnapSeries> snap;
    std::optional<Format> format;
    bool response = false;
    std::optional<calc::Sweep> sweep; // given only with --from, --to or --points-per-octave
    bool spice = false;
    bool help = false;
};

struct Parsed {
    std::optional<Request> request;
    std::string problem; // why the arguments are not valid usage
};

// Parses the arguments after the program name.
Parsed parseArguments(std::span<const std::string_view> arguments);

// Runs lrcalc: returns the exit status and writes to `out` and `err`.
int run(std::span<const std::string_view> arguments, std::string& out, std::string& err);

} // namespace cli
