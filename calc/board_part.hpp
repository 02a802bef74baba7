// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace calc {

enum class PartKind { Resistor, Capacitor };

// How a part of a stage is made: one physical part, or two equal ones in a row or side by side
// (2R as R + R, 2C as C || C, R/2 as R || R).
enum class Made { Single, TwoInSeries, TwoInParallel };

// A part of a stage: its value as the stage sees it and how it is made.
struct PartValue {
    double value = 0;
    Made made = Made::Single;

    bool operator==(const PartValue&) const = default;
};

// The value of each of the two parts of a pair: half the value in a row of resistors or side by
// side for capacitors, twice it the other way round.
double halfValue(PartKind kind, const PartValue& part);

// Where a stage puts its physical parts: the netlist writes each as a line, the bill of
// materials counts it, so the two always agree.
class PartSink {
public:
    virtual ~PartSink() = default;
    // A fresh node inside a stage. `role` is what the node is, a letter then more: "j" the
    // junction of a stage, "p" its plus input, "Rgm" the middle of the pair Rg.
    virtual std::string node(std::string_view role) = 0;
    // `role` says which part of the stage it is: "a" and "b" in a row from the input, "f" the
    // feedback part, "g" the part to ground, and so on; "ga" and "gb" the halves of a pair.
    virtual void part(PartKind kind, double value, const std::string& from, const std::string& to,
                      std::string_view role) = 0;
    // An op-amp with its plus and minus inputs; the minus input "0" for a grounded one.
    virtual void opAmp(const std::string& plus, const std::string& minus,
                       const std::string& output) = 0;
};

// One part of a stage between two nodes, a pair as its two physical parts.
void place(PartSink& sink, PartKind kind, const PartValue& part, const std::string& from,
           const std::string& to, std::string_view role);

// The letter a part's name starts with: R or C.
char letterOf(PartKind kind);

} // namespace calc
