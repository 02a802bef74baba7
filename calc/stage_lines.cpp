// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/stage_lines.hpp"

#include "calc/number_text.hpp"

#include <algorithm>
#include <limits>

namespace calc {

// Writes the text of a SPICE netlist: StageLines gathers the element lines of one named stage, and
// the free functions give the op-amp line and the closing measurement block. Frequencies are
// clamped to the positive finite doubles, so zero becomes the smallest denormal.
std::string netlistHertzText(double hertz) {
    return shortestText(std::clamp(hertz, std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::max()));
}

std::string opAmpLine(const std::string& name, const std::string& plus, const std::string& minus,
                      const std::string& output) {
    // A voltage-controlled source: output and ground first, then the controlling inputs, then the
    // gain.
    return name + ' ' + output + " 0 " + plus + ' ' + minus + " 1e9\n";
}

std::string measurementLines(const Measurements& m) {
    std::string net = "* Only for the measurements: the analysis and what is measured.\n";
    net += ".control\n";
    net += "ac dec 200 " + m.fromHertz + ' ' + m.toHertz + '\n';
    // Inserted as it stands, so it must bring its own line ends. The measurements follow `ac`
    // because they read its results.
    net += m.measured;
    net += "meas ac sum_max_db max vdb(sum) from=" + m.sumFrom + " to=" + m.sumTo + '\n';
    net += "meas ac sum_min_db min vdb(sum) from=" + m.sumFrom + " to=" + m.sumTo + '\n';
    net += "quit\n";
    net += ".endc\n";
    net += ".end\n";
    return net;
}

std::string StageLines::node(std::string_view role) {
    // With name "x1", role "out" gives "ox1ut". The role must not be empty, since front() needs a
    // character.
    return std::string(1, role.front()) + name_ + std::string(role.substr(1));
}

void StageLines::part(PartKind kind, double value, const std::string& from, const std::string& to,
                      std::string_view role) {
    netlist_ += letterOf(kind) + name_ + std::string(role) + ' ' + from + ' ' + to + ' ' +
                shortestText(value) + '\n';
}

void StageLines::opAmp(const std::string& plus, const std::string& minus,
                       const std::string& output) {
    // No role enters this name, so each stage name can serve one op-amp.
    netlist_ += opAmpLine("E" + name_, plus, minus, output);
}

} // namespace calc
