// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover_netlist.hpp"

#include "calc/build_part_names.hpp"
#include "calc/number_text.hpp"
#include "calc/sallen_key.hpp"
#include "calc/section_response.hpp"
#include "calc/stage_lines.hpp"

namespace calc {

namespace {

// The separator goes before each part but the first, so a build without named parts gives empty
// text.
std::string partsText(const BuildParts& build) {
    std::string text;
    for (const NamedPart& part : namedParts(build)) {
        text += (text.empty() ? "" : ", ") + part.name + ' ' + part.value;
    }
    return text;
}

// One section's stages from `in` to `out`: L or H before each part's name.
std::string sectionLines(const BuildParts& build, Alignment alignment, Section section,
                         const std::string& out) {
    const bool low = section == Section::LowPass;
    const std::vector<SallenKeyStage> stages = sectionStages(build, alignment, section);
    std::string net = low ? "* The low pass\n" : "* The high pass\n";
    std::string input = "in";
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const std::string n = std::string(low ? "L" : "H").append(std::to_string(i + 1));
        // The last stage drives `out` itself and the earlier ones a node named after their stage:
        // with two low-pass stages, L1 runs from in to oL1 and L2 from oL1 to lo. The L or H keeps
        // the inner nodes of the two sections apart in the one netlist they share.
        const std::string output = i + 1 == stages.size() ? out : "o" + n;
        StageLines lines(net, n);
        placeSallenKey(lines, stages[i], input, output);
        input = output;
    }
    return net;
}

} // namespace

std::string crossoverNetlist(const BuildParts& build, Alignment alignment, double targetHertz) {
    const bool inverted = highPassInverted(alignment);
    // SPICE takes the first line of a netlist as its title, so this line has to stay ahead of the
    // elements.
    std::string net = "* Tarnwick LR: " + std::to_string(dbPerOctave(alignment)) +
                      " dB/octave crossover for " + shortestText(targetHertz) +
                      " Hz: " + partsText(build) + '\n';
    if (inverted) {
        net += "* The high pass is wired inverted: in phase, a 12 dB/octave pair cancels at the "
               "crossover.\n";
    }
    // With 1 V AC at the input, vdb(lo) and vdb(hi) read directly as each section's gain in dB.
    net += "Vin in 0 DC 0 AC 1\n";
    net += sectionLines(build, alignment, Section::LowPass, "lo");
    net += sectionLines(build, alignment, Section::HighPass, "hi");
    net += std::string("* Only for the measurements: the sum of the two outputs") +
           (inverted ? ", the high pass inverted" : "") + ".\n";
    // The inversion is made only here, by the sign. v(hi) stays the section's own output, and its
    // -6 dB measurement does not depend on the polarity.
    net += std::string("Bsum sum 0 V=v(lo)") + (inverted ? "-" : "+") + "v(hi)\n";
    // Two decades either side at 200 points a decade put the target on the grid.
    net +=
        measurementLines({netlistHertzText(targetHertz / 100), netlistHertzText(targetHertz * 100),
                          "meas ac lp_minus6_hz when vdb(lo)=-6.0206\n"
                          "meas ac hp_minus6_hz when vdb(hi)=-6.0206\n",
                          netlistHertzText(targetHertz / 10), netlistHertzText(targetHertz * 10)});
    return net;
}

} // namespace calc
