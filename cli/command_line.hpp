// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_response.hpp"
#include "cli/design_aids.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// Holds the help text, the Request that the arguments are read into, and the two functions that
// parse and run it. parseArguments() returns a Parsed with either a Request or a problem; run()
// calls it, acts on the Request and appends to `out` and `err`. Optional fields stay empty for
// options not given, so the checks can tell a missing option from one typed with its default
// value. The help text goes to `out` for --help and follows the message in `err` for usage
// problems, so its defaults and ranges must be kept in step with Request and the parser.
inline constexpr std::string_view usage =
    "Usage: tarnwick-calc [--frequency TEXT] [--resistance TEXT] [--capacitance TEXT]\n"
    "                     [--alignment 12|24|48] [--section low|high]\n"
    "                     [--snap SERIES [--tolerance R_PCT,C_PCT]\n"
    "                      [--format table|json|csv] [--build N]]\n"
    "                     [--response [--from HZ] [--to HZ] [--points-per-octave N]\n"
    "                      | --spice | --bom]\n"
    "                     [--save-design FILE]\n"
    "       tarnwick-calc --design FILE [--format table|json|csv] [--build N]\n"
    "                     [--response [--from HZ] [--to HZ] [--points-per-octave N]\n"
    "                      | --spice | --bom]\n"
    "       tarnwick-calc --crossover HZ[,HZ[,HZ]] [--alignment 12|24|48[,...]]\n"
    "                     [--resistance TEXT | --capacitance TEXT] [--level DB,...]\n"
    "                     [--invert BAND,...] [--no-compensation]\n"
    "                     [--snap SERIES [--tolerance R_PCT,C_PCT] [--build N,...]]\n"
    "                     [--format table|json|csv | --response [--from HZ]\n"
    "                      [--to HZ] [--points-per-octave N] | --spice | --bom]\n"
    "                     [--save-design FILE]\n"
    "       tarnwick-calc --help | --version\n"
    "\n"
    "Works out the missing value of a Linkwitz-Riley crossover section from two of\n"
    "frequency (Hz), resistance (kOhms) and capacitance (nF), and prints the results.\n"
    "An option left out is an empty box. The defaults are --alignment 24\n"
    "--section low.\n"
    "\n"
    "  --alignment 48   a fourth-order Butterworth squared: four unity-gain stages at\n"
    "                   F = 1 / (2 pi R C), of Q 0.5412, 0.5412, 1.3066, 1.3066. The\n"
    "                   low pass keeps R in every stage; its feedback C is 2Q x C and\n"
    "                   its ground C is C / 2Q (Cf1, Cg1 for Q 0.5412, Cf2, Cg2 for\n"
    "                   Q 1.3066). The high pass keeps C; its feedback R is R / 2Q\n"
    "                   and its ground R is 2Q x R. The high pass is not inverted.\n"
    "  --snap SERIES    rank the five best crossovers from standard parts: E6, E12,\n"
    "                   E24, E48, E96 or E192, or a pair for R and C such as E24,E12.\n"
    "                   The typed part is a preference: it and its series values\n"
    "                   within a factor sqrt(10) are tried, the other part from its\n"
    "                   series; 2C and 2R are the nearest value of C's and R's\n"
    "                   series, or two equal parts; at 48 dB/octave each stage's\n"
    "                   Cf, Cg and Rf, Rg from the series, nearest or nearest in\n"
    "                   ratio. With R and C both typed, only 2C and 2R (or the\n"
    "                   pairs) are chosen. Builds with every part within 1 kOhms\n"
    "                   to 200 kOhms and 100 pF to 10 uF come first, then flat sums\n"
    "                   (ripple at most 0.1 dB), then the smaller crossing error at\n"
    "                   -6 dB. Errors within a billionth are a tie, won by keeping\n"
    "                   the typed part, then by nearness to it. Builds of one\n"
    "                   transfer function are listed once (\"also ...\"). With no\n"
    "                   practical build near the typed part, the search widens.\n"
    "                   When none of the five keeps the typed part, a sixth row shows\n"
    "                   the best that does. At 12 dB/octave the high pass is\n"
    "                   inverted.\n"
    "  --format table|json|csv\n"
    "                   with --snap: the table, one JSON object, or CSV with a row\n"
    "                   per build (SI units).\n"
    "  --tolerance R_PCT,C_PCT\n"
    "                   with --snap: the spread of 10000 crossovers with parts drawn\n"
    "                   within these tolerances (percent): 5th, 50th and 95th\n"
    "                   percentiles; draws whose figures are beyond a double are\n"
    "                   counted and left out.\n"
    "  --build N        with --snap: the listed build (1 to 6, default 1) that\n"
    "                   --response and --spice use.\n"
    "  --response       print the response of the low pass, the high pass and their\n"
    "                   sum as CSV, from 10 Hz to 100 kHz at 20 points per octave and\n"
    "                   at the crossover; at most 100000 rows.\n"
    "  --spice          print a SPICE netlist of the section, with an AC analysis and\n"
    "                   the gain and phase measured at the crossover; with --snap, of\n"
    "                   the whole crossover, every part on its own, with the -6 dB\n"
    "                   points and the sum's extremes measured.\n"
    "  --bom            print the bill of materials of the build (with --snap, the\n"
    "                   --build): each value with its quantity, the parts' names\n"
    "                   as in the netlist, series, tolerance and bands, and the\n"
    "                   op-amps as dual packages; CSV, or --format table or json.\n"
    "  --save-design FILE\n"
    "                   write the inputs, the series, the tolerances and the\n"
    "                   --build as a design file (.tarnwick), which the Design\n"
    "                   window opens; nothing is printed.\n"
    "  --design FILE    show the design in a design file, as the Design window\n"
    "                   does: the inputs, series, tolerances and chosen build come\n"
    "                   from the file; a board as --crossover shows it.\n"
    "  --help           print this help.\n"
    "  --version        print the version.\n"
    "\n"
    "A crossover board (--crossover) of 2 to 4 ways: a frequency per point, one\n"
    "alignment for all points or one per point, and R (kOhms, default 10) or C (nF)\n"
    "for every point. Band k is HP(f1)...HP(f(k-1)) LP(fk) AP(f(k+1))...AP(f(N-1)):\n"
    "every band below a point carries that point's all-pass, built from its own\n"
    "parts, so that the bands sum to an all-pass. At 12 dB/octave an inverter\n"
    "follows the high pass.\n"
    "  --level DB,...   a level per band, 0 down to -30 dB: a divider of two\n"
    "                   resistors and a buffer, from R's series with --snap.\n"
    "  --invert BAND,...\n"
    "                   an inverting unity stage at the end of these bands.\n"
    "  --no-compensation\n"
    "                   leave the all-passes out.\n"
    "  --snap, --tolerance, --build N,...\n"
    "                   rank each point's builds as above and use build N of each\n"
    "                   (default 1); the spread draws every part of the board and\n"
    "                   gives the sum's ripple and each point's HP - LP gap.\n"
    "  --response       the bands and their sum, with the sum's group delay.\n"
    "  --spice          the whole board, the bands on nodes band1 ... bandN.\n"
    "  --bom            the bill of materials, as CSV or --format table or json.\n"
    "  --save-design FILE\n"
    "                   write the board's inputs as a design file, which --design\n"
    "                   shows as the same options show the board.\n"
    "\n"
    "Examples:\n"
    "  tarnwick-calc --frequency 1000 --resistance 10\n"
    "  tarnwick-calc --frequency 1000 --resistance 10 --snap E24,E12 --tolerance 1,5\n"
    "  tarnwick-calc --frequency 1000 --resistance 10 --alignment 48 --spice\n"
    "  tarnwick-calc --frequency 1000 --resistance 10 --alignment 48 --snap E24\n"
    "  tarnwick-calc --frequency 1000 --resistance 10 --response \\\n"
    "      --points-per-octave 6\n"
    "  tarnwick-calc --frequency 1000 --resistance 10 --section high --spice \\\n"
    "      > section.cir\n"
    "  tarnwick-calc --frequency 1000 --resistance 10 --snap E24 --spice \\\n"
    "      > crossover.cir\n"
    "  tarnwick-calc --crossover 300,3000 --resistance 10 --level 0,-3.5,-6 \\\n"
    "      --snap E24,E12 --tolerance 1,5\n"
    "  tarnwick-calc --crossover 80,500,3500 --alignment 24,48,24 --spice > board.cir\n";

// The default depends on the output, which is why Request holds this as an optional: the ranking
// falls back to Table and the bill of materials to Csv.
enum class Format { Table, Json, Csv };

// What the command line asks for. The entry texts are kept exactly as given.
struct Request {
    // This and the next two are unparsed text, and an empty one stands for the value to work out.
    // With "1000" here, "10" as the resistance and no capacitance, the capacitance is calculated.
    // Numbers are first read in runRequest(), so a malformed entry gives exit status 1, not the
    // usage status 2.
    std::string frequency;
    std::string resistance;
    std::string capacitance;
    // The initial value is the default that the usage text promises; change both together.
    calc::Alignment alignment = calc::Alignment::TwentyFourDb;
    // Selects the section for the plain results and for the netlist of exact values. The ranking,
    // the response and the netlist of a snapped build cover both sections and do not depend on it.
    calc::Section section = calc::Section::LowPass;
    // The series for R and for C. Empty means exact values, and then --build and --tolerance are
    // refused, as is --format without --bom.
    std::optional<calc::PartSeries> snap;
    // Percentages for resistors and capacitors, accepted from 0 to 50. They need --snap, and go to
    // the ranking or, with --bom, to the bill in its place.
    std::optional<calc::Tolerances> tolerances;
    // Empty when --format was not typed. An explicit table is different from none: without --snap
    // or --bom even --format table is refused.
    std::optional<Format> format;
    // Empty counts as build 1 when a build is chosen. It stays optional because checkCombination()
    // has to know whether --build was typed: --build 1 with nothing to use it is an error.
    std::optional<int> build; // the ranked build, from 1
    // Of this flag, spice and bom at most one may be set; checkCombination() adds them up and
    // refuses more.
    bool response = false;
    // Its presence without --response is an error. When it is empty, the response is sampled over
    // the default sweep.
    std::optional<calc::Sweep> sweep; // given only with --from, --to or --points-per-octave
    // Asks for a netlist: of one section with exact values, of the whole crossover with --snap.
    bool spice = false;
    // Works without --snap too, and the bill then lists the exact values.
    bool bom = false;                      // the bill of materials of the chosen build
    // Passed to calculate() along with the entry texts. No command-line option sets it, so typed
    // numbers are read with a point.
    std::string decimalSeparator = ".";    // a design file's may differ
    // When set, the inputs have to come from the file, and parseArguments() leaves the combination
    // checks to run(). It excludes saveDesign.
    std::optional<std::string> design;     // the design file to show
    // When set, runRequest() writes the file in place of any other output, so --format,
    // --response, --spice and --bom are refused with it.
    std::optional<std::string> saveDesign; // where to write the design file
    // The tolerances count as well. It exists to refuse inputs next to --design: the values alone
    // would not show it, since a typed --alignment 24 equals the default.
    bool inputsGiven = false;              // any of the entries, alignment, section, series
    // Tested before version, so --help --version prints the help. Both are acted on after parsing,
    // so an invalid option elsewhere on the line is still reported.
    bool help = false;
    // Like help, it is answered before the entries are read, so no inputs are needed.
    bool version = false;
};

// Holds one of two outcomes: a request with an empty problem, or no request and the reason. Test
// `request` before using it.
struct Parsed {
    // Its options have passed checkCombination(), except with --design, where run() tests them
    // after reading the file.
    std::optional<Request> request;
    // Has no program name and no line feed; run() adds both, and the usage text after them.
    std::string problem; // why the arguments are not valid usage
};

// Parses the arguments after the program name.
Parsed parseArguments(std::span<const std::string_view> arguments);

// Runs tarnwick-calc: returns the exit status and writes to `out` and `err`.
int run(std::span<const std::string_view> arguments, std::string& out, std::string& err);

// Said when the output could not be written.
inline constexpr std::string_view cannotWrite = "tarnwick-calc: cannot write the output\n";

} // namespace cli
