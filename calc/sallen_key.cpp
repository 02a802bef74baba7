// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/sallen_key.hpp"

#include "calc/build_metrics.hpp"

#include <cmath>

namespace calc {

// Takes a crossover section from its build to Sallen-Key stages, and from there to a response or
// to placed components. sectionStages chooses the values, valuesOf reduces a stage to four
// numbers, and poleOf turns these into the frequency and Q that sallenKeyAt evaluates. How a part
// is made up travels along in PartValue but does not enter the response.
Stage valuesOf(const SallenKeyStage& stage) {
    return {stage.r1.value, stage.r2.value, stage.c1.value, stage.c2.value};
}

Pole poleOf(const SallenKeyStage& stage) {
    const Stage values = valuesOf(stage);
    return {naturalFrequency(values), quality(values, stage.section)};
}

std::complex<double> sallenKeyAt(const SallenKeyStage& stage, double hertz) {
    const ResponseValue value = sectionAt({poleOf(stage)}, stage.section, hertz);
    // Folds the decibel scale back into the number: a db of -40 multiplies by 0.01. Very far from
    // the stage's frequency the product can vanish to zero.
    return std::complex<double>(value.re, value.im) * std::pow(10.0, value.db / 20);
}

std::vector<Stage> valuesOf(const std::vector<SallenKeyStage>& stages) {
    std::vector<Stage> values;
    for (const SallenKeyStage& stage : stages) {
        values.push_back(valuesOf(stage));
    }
    return values;
}

std::vector<SallenKeyStage> sectionStages(const BuildParts& build, Alignment alignment,
                                          Section section) {
    const bool low = section == Section::LowPass;
    // The 0 handed to `stages` stands for the doubled part, which it reads only at 24 dB/octave, a
    // case this branch excludes.
    if (alignment != Alignment::TwentyFourDb) {
        // No doubled part: the stages of plain parts.
        const std::vector<Stage> values =
            alignment == Alignment::FortyEightDb
                ? fortyEightStages(low ? build.ohms : build.farads, stagePairs(build, section),
                                   section)
                : stages(build.ohms, build.farads, 0, alignment, section);
        std::vector<SallenKeyStage> plain;
        for (const Stage& stage : values) {
            plain.push_back(sallenKeyOf(stage, section));
        }
        return plain;
    }
    const PartValue r{build.ohms};
    const PartValue c{build.farads};
    // A doubled part as built; where a build has none, the exact one as a pair.
    const auto doubled = [](const std::optional<DoubledPart>& part, double exact, Made pair) {
        // With no doubled part in the build, the exact double is used and marked as a pair: 10 nF
        // gives 20 nF as two in parallel.
        if (!part) {
            return PartValue{exact, pair};
        }
        // A part that was built keeps its own value, which need not be exactly twice the plain
        // one.
        return PartValue{part->value, part->madeAs == DoublePart::Pair ? pair : Made::Single};
    };
    // The doubled part is the feedback C (c1) in a low pass but the ground R (r2) in a high pass.
    // With an exact double, either gives Q = sqrt(2) / 2, about 0.707.
    const SallenKeyStage stage =
        low ? SallenKeyStage{section, r, r,
                             doubled(build.doubleC, 2 * build.farads, Made::TwoInParallel), c}
            : SallenKeyStage{section, r, doubled(build.doubleR, 2 * build.ohms, Made::TwoInSeries),
                             c, c};
    return {stage, stage};
}

SallenKeyStage sallenKeyOf(const Stage& values, Section section) {
    // Only the values are given, so the make-up of each part stays at PartValue's default.
    return {section, {values.r1}, {values.r2}, {values.c1}, {values.c2}};
}

void placeSallenKey(PartSink& sink, const SallenKeyStage& stage, const std::string& input,
                    const std::string& output) {
    // The inner nodes are named by the sink, the outer ones by the caller, so stages chain when
    // one's output is passed as the next one's input.
    const std::string junction = sink.node("j");
    const std::string plus = sink.node("p");
    // The series parts, the feedback part from the junction to the output, the part to ground.
    const bool low = stage.section == Section::LowPass;
    const PartKind series = low ? PartKind::Resistor : PartKind::Capacitor;
    const PartKind shunt = low ? PartKind::Capacitor : PartKind::Resistor;
    // The high pass swaps R and C in every position, while the suffixes a, b, f and g keep naming
    // the same positions.
    place(sink, series, low ? stage.r1 : stage.c1, input, junction, "a");
    place(sink, series, low ? stage.r2 : stage.c2, junction, plus, "b");
    place(sink, shunt, low ? stage.c1 : stage.r1, junction, output, "f");
    place(sink, shunt, low ? stage.c2 : stage.r2, plus, "0", "g");
    // The op-amp as a follower.
    sink.opAmp(plus, output, output);
}

} // namespace calc
