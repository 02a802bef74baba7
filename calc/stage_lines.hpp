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

// The line of an ideal op-amp: `output` = 1e9 × (plus − minus).
std::string opAmpLine(const std::string& name, const std::string& plus, const std::string& minus,
                      const std::string& output);

} // namespace calc
