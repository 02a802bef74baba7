#pragma once

#include "calc/crossover.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cli {

inline constexpr std::string_view usage =
    "Usage: lrcalc [--frequency TEXT] [--resistance TEXT] [--capacitance TEXT]\n"
    "              [--alignment 12|24] [--section low|high]\n"
    "\n"
    "Works out the missing value of a Linkwitz-Riley crossover section from two of\n"
    "frequency (Hz), resistance (kOhms) and capacitance (nF), and prints the results.\n"
    "An option left out is an empty box. The defaults are --alignment 24 --section low.\n"
    "\n"
    "Example: lrcalc --frequency 1000 --resistance 10\n";

// What the command line asks for. The entry texts are kept exactly as given.
struct Request {
    std::string frequency;
    std::string resistance;
    std::string capacitance;
    calc::Alignment alignment = calc::Alignment::TwentyFourDb;
    calc::Section section = calc::Section::LowPass;
    bool help = false;
};

// Parses the arguments after the program name; nothing when they are not valid usage.
std::optional<Request> parseArguments(std::span<const std::string_view> arguments);

// Runs lrcalc: returns the exit status and writes to `out` and `err`.
int run(std::span<const std::string_view> arguments, std::string& out, std::string& err);

} // namespace cli
