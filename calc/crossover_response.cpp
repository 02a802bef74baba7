// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover_response.hpp"

#include "calc/number_text.hpp"

#include <cmath>
#include <numbers>

namespace calc {

namespace {

double decibels(std::complex<double> h) {
    return 20 * std::log10(std::abs(h));
}
double degrees(std::complex<double> h) {
    return std::arg(h) * 180 / std::numbers::pi;
}

} // namespace

Crossover crossoverOf(double ohms, double farads, Alignment alignment, DoublePart doublePart,
                      Series resistors, Series capacitors) {
    const bool nearest = doublePart == DoublePart::Nearest;
    const double twoC = nearest ? nearestInSeries(2 * farads, capacitors) : 2 * farads;
    const double twoR = nearest ? nearestInSeries(2 * ohms, resistors) : 2 * ohms;
    return {stages(ohms, farads, twoC, alignment, Section::LowPass),
            stages(ohms, farads, twoR, alignment, Section::HighPass)};
}

std::string responseCsv(const Crossover& crossover, Alignment alignment, const Sweep& sweep) {
    std::string csv = "frequency,lp_db,lp_deg,hp_db,hp_deg,sum_db,sum_deg\n";
    const double step = std::pow(2.0, 1.0 / sweep.pointsPerOctave);
    const double sign = alignment == Alignment::TwelveDb ? -1.0 : 1.0;
    // Points are counted, not accumulated, so the last one lands on the end of the sweep.
    const int points =
        int(std::floor(std::log(sweep.toHertz / sweep.fromHertz) / std::log(step) + 1e-9)) + 1;
    for (int i = 0; i < points; ++i) {
        const double hertz = sweep.fromHertz * std::pow(step, i);
        const std::complex<double> low = response(crossover.lowPass, Section::LowPass, hertz);
        const std::complex<double> high = response(crossover.highPass, Section::HighPass, hertz);
        const std::complex<double> sum = low + sign * high;
        csv += fixedText(hertz, 4) + ',' + fixedText(decibels(low), 4) + ',' +
               fixedText(degrees(low), 3) + ',' + fixedText(decibels(high), 4) + ',' +
               fixedText(degrees(high), 3) + ',' + fixedText(decibels(sum), 4) + ',' +
               fixedText(degrees(sum), 3) + '\n';
    }
    return csv;
}

std::string spiceNetlist(const std::vector<Stage>& stages, Alignment alignment, Section section,
                         double hertz) {
    const bool low = section == Section::LowPass;
    std::string net =
        "* Tarnwick LR: " + std::string(alignment == Alignment::TwelveDb ? "12" : "24") +
        " dB/octave " + (low ? "low" : "high") + " pass section, crossover " + shortestText(hertz) +
        " Hz\n";
    net += "Vin in 0 AC 1\n";
    std::string input = "in";
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const Stage& st = stages[i];
        const std::string n = std::to_string(i + 1);
        const std::string junction = "j" + n;
        const std::string plus = "p" + n;
        const std::string output = i + 1 == stages.size() ? "out" : "o" + n;
        // Series elements, feedback from the junction to the output, and the part to ground.
        if (low) {
            net += "R" + n + "a " + input + ' ' + junction + ' ' + shortestText(st.r1) + '\n';
            net += "R" + n + "b " + junction + ' ' + plus + ' ' + shortestText(st.r2) + '\n';
            net += "C" + n + "f " + junction + ' ' + output + ' ' + shortestText(st.c1) + '\n';
            net += "C" + n + "g " + plus + " 0 " + shortestText(st.c2) + '\n';
        } else {
            net += "C" + n + "a " + input + ' ' + junction + ' ' + shortestText(st.c1) + '\n';
            net += "C" + n + "b " + junction + ' ' + plus + ' ' + shortestText(st.c2) + '\n';
            net += "R" + n + "f " + junction + ' ' + output + ' ' + shortestText(st.r1) + '\n';
            net += "R" + n + "g " + plus + " 0 " + shortestText(st.r2) + '\n';
        }
        // The op-amp as a follower: a very high gain from the plus input against the output.
        net += "E" + n + ' ' + output + " 0 " + plus + ' ' + output + " 1e9\n";
        input = output;
    }
    net += ".ac dec 200 10 100k\n";
    // In batch runs ngspice keeps only what is saved.
    net += ".save v(out)\n";
    net += ".meas ac gain_db find vdb(out) at=" + shortestText(hertz) + '\n';
    net += ".meas ac phase_rad find vp(out) at=" + shortestText(hertz) + '\n';
    net += ".end\n";
    return net;
}

} // namespace calc
