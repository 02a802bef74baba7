// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover_response.hpp"

#include "calc/number_text.hpp"
#include "calc/sallen_key.hpp"
#include "calc/section_response.hpp"
#include "calc/stage_lines.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calc {

namespace {

constexpr double pi = std::numbers::pi;

double degrees(double radians) {
    return radians * 180 / pi;
}

// The sweep's intervals: steps of 1/pointsPerOctave octave, the last one ending on `toHertz`
// and perhaps shorter. A step within a billionth of an octave of the end gives way to the end.
double intervals(const Sweep& sweep) {
    const double octaves = std::log2(sweep.toHertz) - std::log2(sweep.fromHertz);
    return std::max(1.0, std::ceil(octaves * sweep.pointsPerOctave - 1e-9));
}

// In logarithms: the factor alone would overflow across the range of a double.
double step(const Sweep& sweep, double i) {
    return std::exp2(std::log2(sweep.fromHertz) + i / sweep.pointsPerOctave);
}

bool inside(const Sweep& sweep, double hertz) {
    return hertz > sweep.fromHertz && hertz < sweep.toHertz;
}

} // namespace

std::size_t sweepRowCount(const Sweep& sweep, double targetHertz) {
    const double steps = intervals(sweep);
    bool targetAdded = false;
    if (inside(sweep, targetHertz)) {
        const double i = std::round((std::log2(targetHertz) - std::log2(sweep.fromHertz)) *
                                    sweep.pointsPerOctave);
        targetAdded = !(i >= 1 && i < steps && step(sweep, i) == targetHertz);
    }
    return std::size_t(steps) + 1 + (targetAdded ? 1 : 0);
}

std::vector<double> sweepFrequencies(const Sweep& sweep, double targetHertz) {
    const double steps = intervals(sweep);
    std::vector<double> hertz;
    hertz.reserve(std::size_t(std::min(steps, double(maxSweepRows))) + 2);
    hertz.push_back(sweep.fromHertz);
    for (double i = 1; i < steps; ++i) {
        hertz.push_back(step(sweep, i));
    }
    hertz.push_back(sweep.toHertz);
    if (inside(sweep, targetHertz)) {
        const auto place = std::lower_bound(hertz.begin(), hertz.end(), targetHertz);
        if (*place != targetHertz) {
            hertz.insert(place, targetHertz);
        }
    }
    return hertz;
}

std::vector<ResponsePoint> sampleResponse(const Crossover& crossover, Alignment alignment,
                                          std::span<const double> hertz) {
    const std::vector<Pole> lowPoles = polesOf(crossover.lowPass, Section::LowPass);
    const std::vector<Pole> highPoles = polesOf(crossover.highPass, Section::HighPass);
    std::vector<ResponsePoint> points;
    points.reserve(hertz.size());
    for (const double f : hertz) {
        const ResponseValue low = sectionAt(lowPoles, Section::LowPass, f);
        const ResponseValue high = sectionAt(highPoles, Section::HighPass, f);
        const double lowRadians = sectionRadians(lowPoles, Section::LowPass, f);
        const double highRadians = sectionRadians(highPoles, Section::HighPass, f);
        // The sum's phase on the branch nearest the low pass's.
        const ResponseValue sum = sumAt(low, high, alignment);
        const double sumAngle = angleRadians(sum);
        const double sumRadians = lowRadians + std::remainder(sumAngle - lowRadians, 2 * pi);
        points.push_back({f, levelDb(low), degrees(lowRadians), levelDb(high), degrees(highRadians),
                          levelDb(sum), degrees(sumRadians)});
    }
    return points;
}

std::string responseCsv(std::span<const ResponsePoint> points, Alignment alignment) {
    std::string csv = highPassInverted(alignment)
                          ? "frequency,lp_db,lp_deg,hp_db,hp_deg,sum_hp_inverted_db,"
                            "sum_hp_inverted_deg\n"
                          : "frequency,lp_db,lp_deg,hp_db,hp_deg,sum_db,sum_deg\n";
    for (const ResponsePoint& p : points) {
        csv += frequencyText(p.hertz) + ',' + fixedText(p.lowDb, 4) + ',' +
               fixedText(p.lowDegrees, 3) + ',' + fixedText(p.highDb, 4) + ',' +
               fixedText(p.highDegrees, 3) + ',' + fixedText(p.sumDb, 4) + ',' +
               fixedText(p.sumDegrees, 3) + '\n';
    }
    return csv;
}

std::string spiceNetlist(const std::vector<Stage>& stages, Alignment alignment, Section section,
                         double hertz) {
    const bool low = section == Section::LowPass;
    std::string net = "* Tarnwick LR: " + std::to_string(dbPerOctave(alignment)) + " dB/octave " +
                      (low ? "low" : "high") + " pass section, crossover " + shortestText(hertz) +
                      " Hz\n";
    net += "Vin in 0 DC 0 AC 1\n";
    std::string input = "in";
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string output = i + 1 == stages.size() ? "out" : "o" + n;
        if (stages.size() > 2) {
            // Unlike stages: each says which one it is.
            net += "* Stage " + n + ": Q " + fixedText(quality(stages[i], section), 4) + " at " +
                   shortestText(naturalFrequency(stages[i])) + " Hz\n";
        }
        StageLines lines(net, n);
        placeSallenKey(lines, sallenKeyOf(stages[i], section), input, output);
        input = output;
    }
    // ngspice wraps a phase to ±π and reads vdb and vp in .meas as vectors it cannot save, so
    // both are worked out from real parts. The output is inverted first: a section's phase
    // lies within (−2π, 0) or (0, 2π), so the inverted one never meets the wrap, and adding or
    // taking away π gives the unwrapped phase. A current of 2πf × v(inv) into 1 F is
    // −j × v(inv) at f, whose real part is the imaginary part of v(inv); the resistor only
    // gives the node a path to ground for the operating point.
    // Four stages turn the phase by up to 4π, by 2π at the crossover: there the output is
    // taken as it is, near the positive real axis, and 2π added or taken away.
    const bool four = stages.size() > 2;
    const std::string m = four ? "fol" : "inv";
    const std::string at = " at=" + shortestText(hertz) + '\n';
    net += four ? "Efol fol 0 out 0 1\n" : "Einv inv 0 0 out 1\n";
    net += "Gq 0 q " + m + " 0 " + netlistHertzText(2 * std::numbers::pi * hertz) + '\n';
    net += "Cq q 0 1\n";
    net += "Rq q 0 1e12\n";
    // Two decades either side, 200 points a decade: the crossover is a point of the grid.
    net +=
        ".ac dec 200 " + netlistHertzText(hertz / 100) + ' ' + netlistHertzText(hertz * 100) + '\n';
    // In batch runs ngspice keeps only what is saved.
    const std::string re = m + "_re";
    const std::string im = m + "_im";
    net += ".save v(out) v(" + m + ") v(q)\n";
    net += ".meas ac " + re + " find v(" + m + ")" + at;
    net += ".meas ac " + im + " find v(q)" + at;
    net += ".meas ac gain_db param='20 * log10(sqrt(" + re + " * " + re + " + " + im + " * " + im +
           "))'\n";
    // 2 atan(y / (r + x)) is the angle of x + jy everywhere but on the negative real axis.
    net += ".meas ac phase_rad param='2 * atan(" + im + " / (sqrt(" + re + " * " + re + " + " + im +
           " * " + im + ") + " + re + ")) " + std::string(low ? "-" : "+") +
           (four ? " 6.283185307179586'\n" : " 3.141592653589793'\n");
    net += ".end\n";
    return net;
}

} // namespace calc
