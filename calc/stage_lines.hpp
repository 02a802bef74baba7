// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board_part.hpp"

#include <string>

namespace calc {

// Netlist lines of one stage named after it: with the stage name "L1", the part of role "f" is
// "RL1f" or "CL1f", the junction "jL1", the op-amp "EL1". Each op-amp is an ideal
// voltage-controlled source of a very high gain.
class StageLines : public PartSink {
public:
    StageLines(std::string& netlist, std::string stageName)
        : netlist_(netlist)
        , name_(std::move(stageName)) {}

    std::string node(std::string_view role) override;
    void part(PartKind kind, double value, const std::string& from, const std::string& to,
              std::string_view role) override;
    void opAmp(const std::string& plus, const std::string& minus,
               const std::string& output) override;

private:
    std::string& netlist_;
    std::string name_;
};

// What a netlist asks of ngspice only for its measurements, from the comment that says so to
// its end: an AC analysis from `fromHertz` to `toHertz` at 200 points a decade, the lines
// `measured`, and the highest and lowest level of the node "sum" from `sumFrom` to `sumTo`,
// all inside a .control block, where ngspice runs measurements without a warning.
struct Measurements {
    std::string fromHertz;
    std::string toHertz;
    std::string measured;
    std::string sumFrom;
    std::string sumTo;
};

std::string measurementLines(const Measurements& measurements);

// A frequency worked out from the crossover's (a sweep's end, an angular frequency) as a netlist
// can give it: within the positive doubles, so that a crossover near the ends of their range
// still writes no "inf" and no 0.
std::string netlistHertzText(double hertz);

// The line of an ideal op-amp: `output` = 1e9 × (plus − minus).
std::string opAmpLine(const std::string& name, const std::string& plus, const std::string& minus,
                      const std::string& output);

} // namespace calc
