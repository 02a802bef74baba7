// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/board_part.hpp"

namespace calc {

// Breaks a stage's part into the one or two physical parts that a PartSink receives, with
// halfValue giving each half of a pair.
double halfValue(PartKind kind, const PartValue& part) {
    // Resistors add in a row, capacitors side by side.
    const bool adds = (kind == PartKind::Resistor) == (part.made == Made::TwoInSeries);
    // 20 kOhms in series is 10 + 10 kOhms; 10 nF in series is two of 20 nF.
    return adds ? part.value / 2 : part.value * 2;
}

char letterOf(PartKind kind) {
    return kind == PartKind::Resistor ? 'R' : 'C';
}

void place(PartSink& sink, PartKind kind, const PartValue& part, const std::string& from,
           const std::string& to, std::string_view role) {
    const std::string first = std::string(role) + 'a';
    const std::string second = std::string(role) + 'b';
    switch (part.made) {
    case Made::Single:
        sink.part(kind, part.value, from, to, role);
        return;
    case Made::TwoInParallel:
        sink.part(kind, halfValue(kind, part), from, to, first);
        sink.part(kind, halfValue(kind, part), from, to, second);
        return;
    case Made::TwoInSeries: {
        // Only a series pair needs a node of its own; for a resistor of role "g" it is asked for
        // as "Rgm".
        const std::string middle = sink.node(letterOf(kind) + std::string(role) + 'm');
        sink.part(kind, halfValue(kind, part), from, middle, first);
        sink.part(kind, halfValue(kind, part), middle, to, second);
        return;
    }
    }
}

} // namespace calc
