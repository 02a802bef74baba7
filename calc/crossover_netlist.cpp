// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover_netlist.hpp"

#include "calc/number_text.hpp"
#include "calc/section_response.hpp"

namespace calc {

namespace {

// Parts between two nodes, one line each: a pair is two parts, side by side (C ∥ C) or in a
// row through a node of their own (R + R).
struct Part {
    std::string name;
    double value;
    bool pair;
};

std::string partLines(const Part& part, const std::string& from, const std::string& to,
                      bool parallel) {
    if (!part.pair) {
        return part.name + ' ' + from + ' ' + to + ' ' + shortestText(part.value) + '\n';
    }
    const std::string half = shortestText(part.value / 2);
    if (parallel) {
        return part.name + "a " + from + ' ' + to + ' ' + half + '\n' + part.name + "b " + from +
               ' ' + to + ' ' + half + '\n';
    }
    const std::string middle = part.name + "m";
    return part.name + "a " + from + ' ' + middle + ' ' + half + '\n' + part.name + "b " + middle +
           ' ' + to + ' ' + half + '\n';
}

std::string partsText(const BuildParts& build) {
    std::string text =
        "R " + withPrefix(build.ohms, "Ohms") + ", C " + withPrefix(build.farads, "F");
    const auto doubled = [](const char* name, const DoubledPart& part, const char* unit,
                            const char* pair) {
        return std::string(", ") + name + ' ' + withPrefix(part.value, unit) + " (" +
               (part.madeAs == DoublePart::Pair ? pair : "nearest") + ")";
    };
    if (build.doubleC) {
        text += doubled("2C", *build.doubleC, "F", "C || C");
    }
    if (build.doubleR) {
        text += doubled("2R", *build.doubleR, "Ohms", "R + R");
    }
    return text;
}

// One section's stages from `in` to `out`: L or H before each part's name.
std::string sectionLines(const BuildParts& build, Alignment alignment, Section section,
                         const std::string& out) {
    const bool low = section == Section::LowPass;
    const std::string s = low ? "L" : "H";
    const int count = alignment == Alignment::TwelveDb ? 1 : 2;
    std::string net = low ? "* The low pass\n" : "* The high pass\n";
    std::string input = "in";
    for (int i = 1; i <= count; ++i) {
        const std::string n = s + std::to_string(i);
        const std::string junction = "j" + n;
        const std::string plus = "p" + n;
        const std::string output = i == count ? out : "o" + n;
        if (low) {
            // R, R in a row; C (or 2C) from the junction to the output, C to ground.
            const bool doubled = build.doubleC.has_value();
            const Part feedback{"C" + n + "f", doubled ? build.doubleC->value : build.farads,
                                doubled && build.doubleC->madeAs == DoublePart::Pair};
            net += "R" + n + "a " + input + ' ' + junction + ' ' + shortestText(build.ohms) + '\n';
            net += "R" + n + "b " + junction + ' ' + plus + ' ' + shortestText(build.ohms) + '\n';
            net += partLines(feedback, junction, output, true);
            net += "C" + n + "g " + plus + " 0 " + shortestText(build.farads) + '\n';
        } else {
            // C, C in a row; R from the junction to the output, R (or 2R) to ground.
            const bool doubled = build.doubleR.has_value();
            const Part ground{"R" + n + "g", doubled ? build.doubleR->value : build.ohms,
                              doubled && build.doubleR->madeAs == DoublePart::Pair};
            net +=
                "C" + n + "a " + input + ' ' + junction + ' ' + shortestText(build.farads) + '\n';
            net += "C" + n + "b " + junction + ' ' + plus + ' ' + shortestText(build.farads) + '\n';
            net += "R" + n + "f " + junction + ' ' + output + ' ' + shortestText(build.ohms) + '\n';
            net += partLines(ground, plus, "0", false);
        }
        // The op-amp as a follower: a very high gain from the plus input against the output.
        net += "E" + n + ' ' + output + " 0 " + plus + ' ' + output + " 1e9\n";
        input = output;
    }
    return net;
}

} // namespace

std::string crossoverNetlist(const BuildParts& build, Alignment alignment, double targetHertz) {
    const bool inverted = highPassInverted(alignment);
    std::string net = "* Tarnwick LR: " + std::to_string(dbPerOctave(alignment)) +
                      " dB/octave crossover for " + shortestText(targetHertz) +
                      " Hz: " + partsText(build) + '\n';
    if (inverted) {
        net += "* The high pass is wired inverted: in phase, a 12 dB/octave pair cancels at the "
               "crossover.\n";
    }
    net += "Vin in 0 DC 0 AC 1\n";
    net += sectionLines(build, alignment, Section::LowPass, "lo");
    net += sectionLines(build, alignment, Section::HighPass, "hi");
    net += std::string("* Only for the measurements: the sum of the two outputs") +
           (inverted ? ", the high pass inverted" : "") + ".\n";
    net += std::string("Bsum sum 0 V=v(lo)") + (inverted ? "-" : "+") + "v(hi)\n";
    // ngspice runs measurements without a warning only inside a .control block. Two decades
    // either side at 200 points a decade put the target on the grid.
    const std::string tenth = shortestText(targetHertz / 10);
    const std::string tenfold = shortestText(targetHertz * 10);
    net += "* Only for the measurements: the analysis and what is measured.\n";
    net += ".control\n";
    net += "ac dec 200 " + shortestText(targetHertz / 100) + ' ' + shortestText(targetHertz * 100) +
           '\n';
    net += "meas ac lp_minus6_hz when vdb(lo)=-6.0206\n";
    net += "meas ac hp_minus6_hz when vdb(hi)=-6.0206\n";
    net += "meas ac sum_max_db max vdb(sum) from=" + tenth + " to=" + tenfold + '\n';
    net += "meas ac sum_min_db min vdb(sum) from=" + tenth + " to=" + tenfold + '\n';
    net += "quit\n";
    net += ".endc\n";
    net += ".end\n";
    return net;
}

} // namespace calc
