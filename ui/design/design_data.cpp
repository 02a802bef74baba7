// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_data.hpp"

#include "calc/crossover_design.hpp"
#include "calc/design_text.hpp"
#include "calc/number_text.hpp"

#include <QRegularExpression>

namespace ui {

namespace {

// The curves are drawn from this many points per octave, the band from fewer: it is the
// costliest part, and smooth.
constexpr int curvePointsPerOctave = 48;
constexpr int bandPointsPerOctave = 8;

const QString spreadMark = "    5/50/95 %: ";

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

std::vector<double> sweepAround(double targetHertz, int pointsPerOctave) {
    return calc::sweepFrequencies({targetHertz / 10, targetHertz * 10, pointsPerOctave},
                                  targetHertz);
}

void addResponse(const std::vector<calc::ResponsePoint>& points, QList<QPointF>& lowLevel,
                 QList<QPointF>& highLevel, QList<QPointF>& sumLevel, QList<QPointF>& lowPhase,
                 QList<QPointF>& highPhase, QList<QPointF>& sumPhase) {
    for (const calc::ResponsePoint& point : points) {
        lowLevel << QPointF(point.hertz, point.lowDb);
        highLevel << QPointF(point.hertz, point.highDb);
        sumLevel << QPointF(point.hertz, point.sumDb);
        lowPhase << QPointF(point.hertz, point.lowDegrees);
        highPhase << QPointF(point.hertz, point.highDegrees);
        sumPhase << QPointF(point.hertz, point.sumDegrees);
    }
}

// The build lines and their spread lines, below the line of headings.
void readTable(const QString& table, Design& design) {
    const QStringList lines = table.split('\n');
    const auto heading = std::find_if(lines.begin(), lines.end(),
                                      [](const QString& line) { return line.startsWith(" #  "); });
    if (heading == lines.end()) {
        return;
    }
    QStringList buildLines;
    QStringList spreadLines;
    for (auto line = heading + 1; line != lines.end(); ++line) {
        if (line->startsWith(spreadMark)) {
            spreadLines << line->mid(spreadMark.size());
        } else if (QRegularExpression("^ *[0-9]+ ").match(*line).hasMatch()) {
            buildLines << *line;
        }
    }
    design.headings = columnsOf({*heading}, *heading).front();
    design.rows = columnsOf(buildLines, *heading);
    // "LP -6 dB 1/2/3 Hz, HP -6 dB 4/5/6 Hz, ripple 7/8/9 dB": a column for each.
    const bool spread = !spreadLines.isEmpty() && spreadLines.size() == buildLines.size();
    for (std::size_t row = 0; spread && row < design.rows.size(); ++row) {
        for (const QString& part : spreadLines[qsizetype(row)].split(", ")) {
            const qsizetype split = part.lastIndexOf(' ', part.lastIndexOf(' ') - 1);
            design.rows[row] << part.mid(split + 1);
            if (row == 0) {
                design.headings << part.left(split) + " 5/50/95 %";
            }
        }
    }
    // The rank is the row's number in the table's own header.
    design.headings.removeFirst();
    for (QStringList& row : design.rows) {
        row.removeFirst();
    }
}

void showTable(Design& design) {
    design.tableText = fromStd(calc::designTable(design.request, design.builds));
    design.summary = design.tableText.section('\n', 0, 0);
    readTable(design.tableText, design);
}

// A cell of a build's row, by its column's heading.
QString cell(const Design& design, std::size_t build, const QString& heading) {
    const qsizetype column = design.headings.indexOf(heading);
    return column < 0 ? QString() : design.rows.at(build).value(column);
}

} // namespace

std::vector<QStringList> columnsOf(const QStringList& lines, const QString& headingLine) {
    // A heading starts the line or follows two blanks; one blank parts the words of a heading.
    std::vector<qsizetype> starts;
    for (qsizetype i = 0; i < headingLine.size(); ++i) {
        const bool first = starts.empty() && headingLine.left(i).trimmed().isEmpty();
        const bool afterGap = i >= 2 && headingLine[i - 1] == ' ' && headingLine[i - 2] == ' ';
        if (headingLine[i] != ' ' && (first || afterGap)) {
            starts.push_back(i);
        }
    }
    std::vector<QStringList> rows;
    for (const QString& line : lines) {
        QStringList cells;
        qsizetype from = 0;
        for (std::size_t column = 0; column < starts.size(); ++column) {
            qsizetype to = column + 1 < starts.size() ? starts[column + 1] : line.size();
            // A value wider than its column pushes the rest along: cut after it and its blanks.
            if (to < line.size() && line[to - 1] != ' ') {
                while (to < line.size() && line[to] != ' ') {
                    ++to;
                }
                while (to < line.size() && line[to] == ' ') {
                    ++to;
                }
            }
            to = std::max(to, from);
            cells << line.mid(from, to - from).trimmed();
            from = to;
        }
        rows.push_back(cells);
    }
    return rows;
}

Design designFor(const CalculationInputs& inputs, const PartChoices& choices) {
    Design design;
    const calc::Entries entries = inputs.entries();
    const calc::Result<calc::Quantities> target =
        calc::calculate(entries, inputs.alignment, inputs.separator());
    if (!target.ok()) {
        design.failure = fromStd(calc::message(target.failure()));
        return design;
    }
    design.section = inputs.section;
    design.request.target = target.value();
    design.request.computed = calc::snappedPart(entries);
    design.request.series = {choices.resistors, choices.capacitors};
    design.request.alignment = inputs.alignment;
    design.tolerances = {choices.resistorTolerancePercent, choices.capacitorTolerancePercent};
    if (!design.request.computed) {
        design.failure = fromStd(std::string(calc::nothingToSnap));
        return design;
    }
    const calc::Result<std::vector<calc::CrossoverBuild>> builds =
        calc::designCrossovers(design.request);
    if (!builds.ok()) {
        design.failure = fromStd(calc::message(builds.failure()));
        return design;
    }
    design.builds = builds.value();
    showTable(design);
    return design;
}

Design withSpread(Design design) {
    if (design.builds.empty()) {
        return design;
    }
    design.request.tolerances = design.tolerances;
    const calc::Result<std::vector<calc::CrossoverBuild>> builds =
        calc::designCrossovers(design.request);
    if (!builds.ok()) {
        design.request.tolerances.reset();
        return design;
    }
    design.builds = builds.value();
    const double target = design.request.target.frequencyHz;
    const std::vector<double> hertz = sweepAround(target, bandPointsPerOctave);
    for (const calc::CrossoverBuild& build : design.builds) {
        QList<QPointF>& bottom = design.bandBottoms.emplace_back();
        QList<QPointF>& top = design.bandTops.emplace_back();
        for (const calc::LevelBand& band : calc::sumLevelBand(
                 build, design.request.alignment, design.tolerances, hertz, calc::toleranceDraws)) {
            bottom << QPointF(band.hertz, band.p5Db);
            top << QPointF(band.hertz, band.p95Db);
        }
    }
    showTable(design);
    return design;
}

BuildPicture pictureOf(const Design& design, std::size_t build) {
    const calc::CrossoverBuild& chosen = design.builds.at(build);
    const calc::Alignment alignment = design.request.alignment;
    const double target = design.request.target.frequencyHz;
    const std::vector<double> hertz = sweepAround(target, curvePointsPerOctave);

    BuildPicture picture;
    addResponse(calc::sampleResponse(calc::crossoverOf(chosen, alignment), alignment, hertz),
                picture.level.low, picture.level.high, picture.level.sum, picture.phase.low,
                picture.phase.high, picture.phase.sum);
    const calc::Result<calc::CrossoverBuild> ideal =
        calc::exactCrossover(design.request.target, alignment);
    if (ideal.ok()) {
        addResponse(
            calc::sampleResponse(calc::crossoverOf(ideal.value(), alignment), alignment, hertz),
            picture.level.idealLow, picture.level.idealHigh, picture.level.idealSum,
            picture.phase.idealLow, picture.phase.idealHigh, picture.phase.idealSum);
    }

    if (build < design.bandBottoms.size()) {
        picture.level.bandBottom = design.bandBottoms[build];
        picture.level.bandTop = design.bandTops[build];
    }

    // In the table's own words.
    const QString ripple = cell(design, build, "ripple");
    const QString low = cell(design, build, "LP -6 dB");
    const QString high = cell(design, build, "HP -6 dB");
    picture.description =
        low == high
            ? QString("Sum flat within %1; low and high pass cross −6.02 dB at %2").arg(ripple, low)
            : QString("Sum flat within %1; the low pass crosses −6.02 dB at %2, the high pass "
                      "at %3")
                  .arg(ripple, low, high);
    return picture;
}

QString netlistOf(const Design& design, std::size_t build) {
    const calc::Crossover crossover =
        calc::crossoverOf(design.builds.at(build), design.request.alignment);
    const bool low = design.section == calc::Section::LowPass;
    return fromStd(calc::spiceNetlist(low ? crossover.lowPass : crossover.highPass,
                                      design.request.alignment, design.section,
                                      design.request.target.frequencyHz));
}

} // namespace ui
