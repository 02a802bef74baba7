// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/numbered_parts.hpp"

namespace calc {

std::string nodeName(const Board& board, int filter) {
    // A negative index stands for the board's input, so it must be caught before bandOf is asked.
    if (filter < 0) {
        return "in";
    }
    const int band = bandOf(board, filter);
    // Appended, not added up: GCC 12 at -O3 warns wrongly about `"band" + std::string`.
    return band ? std::string("band").append(std::to_string(band))
                : std::string("f").append(std::to_string(filter + 1));
}

std::string NumberedParts::node(std::string_view) {
    // Counting up before use makes the first node n1. The role plays no part in the name, only the
    // order of calls does.
    return std::string("n").append(std::to_string(++nodes_));
}

void NumberedParts::part(PartKind kind, double value, const std::string& from,
                         const std::string& to, std::string_view) {
    // Resistors and capacitors count separately, so R, C, R are named R1, C1, R2.
    const int number = kind == PartKind::Resistor ? ++resistors_ : ++capacitors_;
    placed(kind, std::string(1, letterOf(kind)).append(std::to_string(number)), value, from, to);
}

void NumberedParts::opAmp(const std::string& plus, const std::string& minus,
                          const std::string& output) {
    placedOpAmp(std::string("U").append(std::to_string(++opAmps_)), plus, minus, output);
}

} // namespace calc
