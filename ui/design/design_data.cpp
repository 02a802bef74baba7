// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_data.hpp"

#include "calc/build_metrics.hpp"
#include "calc/crossover_design.hpp"
#include "calc/crossover_netlist.hpp"
#include "calc/design_text.hpp"
#include "calc/number_text.hpp"
#include "calc/request.hpp"

namespace ui {

namespace {

// The curves are drawn from this many points per octave, the band from fewer: it is the
// costliest part, and smooth.
constexpr int curvePointsPerOctave = 48;
constexpr int bandPointsPerOctave = 8;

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

// The model's table as the window shows it: a spread column is named with its percentiles, and
// a build's notes are its last cell.
void showTable(Design& design) {
    const calc::DesignTable table = calc::designTable(design.model);
    design.tableText = fromStd(calc::tableText(table));
    design.summary = fromStd(table.title);
    design.notes.clear();
    for (const std::string& note : table.notes) {
        design.notes << fromStd(note);
    }
    design.headings.clear();
    for (const calc::DesignColumn& column : table.columns) {
        design.headings << fromStd(column.heading) + (column.spread ? " 5/50/95 %" : "");
    }
    design.headings << "notes";
    design.rows.clear();
    for (const calc::DesignRow& row : table.rows) {
        QStringList cells;
        for (const std::string& cell : row.cells) {
            cells << fromStd(cell);
        }
        QStringList notes;
        for (const std::string& note : row.notes) {
            notes << fromStd(note);
        }
        cells << notes.join("; ");
        design.rows.push_back(cells);
    }
}

} // namespace

Design designFor(const CalculationInputs& inputs, const PartChoices& choices) {
    Design design;
    calc::DesignChoices asking{inputs.alignment, {choices.resistors, choices.capacitors}, {}};
    asking.localSeparator = inputs.separator();
    const calc::Result<calc::DesignRequest> asked = calc::designRequest(inputs.entries(), asking);
    if (!asked.ok()) {
        design.failure = fromStd(calc::message(asked.failure()));
        return design;
    }
    design.section = inputs.section;
    const calc::DesignRequest& request = asked.value();
    design.model.request = request;
    design.tolerances = {choices.resistorTolerancePercent, choices.capacitorTolerancePercent};
    const calc::Result<calc::Design> ranked = calc::designCrossovers(request);
    if (!ranked.ok()) {
        design.failure = fromStd(calc::message(ranked.failure()));
        return design;
    }
    design.model = ranked.value();
    showTable(design);
    return design;
}

Design withSpread(Design design) {
    if (design.model.builds.empty()) {
        return design;
    }
    const std::vector<double> hertz = sweepAround(design.targetHertz(), bandPointsPerOctave);
    calc::addSpread(design.model, design.tolerances, hertz);
    showTable(design);
    return design;
}

BuildPicture pictureOf(const Design& design, std::size_t build) {
    const calc::CrossoverBuild& chosen = design.model.builds.at(build);
    const calc::Alignment alignment = design.model.request.alignment;
    const double target = design.targetHertz();
    const std::vector<double> hertz = sweepAround(target, curvePointsPerOctave);

    BuildPicture picture;
    addResponse(calc::sampleResponse(calc::crossoverOf(chosen, alignment), alignment, hertz),
                picture.level.low, picture.level.high, picture.level.sum, picture.phase.low,
                picture.phase.high, picture.phase.sum);
    const calc::Result<calc::CrossoverBuild> ideal =
        calc::exactCrossover(design.model.request.target, alignment);
    if (ideal.ok()) {
        addResponse(
            calc::sampleResponse(calc::crossoverOf(ideal.value(), alignment), alignment, hertz),
            picture.level.idealLow, picture.level.idealHigh, picture.level.idealSum,
            picture.phase.idealLow, picture.phase.idealHigh, picture.phase.idealSum);
    }

    if (chosen.spread) {
        for (const calc::LevelBand& band : chosen.spread->sumBand) {
            picture.level.bandBottom << QPointF(band.hertz, band.p5Db);
            picture.level.bandTop << QPointF(band.hertz, band.p95Db);
        }
    }

    // In the table's own words.
    const QStringList& cells = design.rows.at(build);
    const auto cell = [&](const char* heading) {
        const qsizetype column = design.headings.indexOf(heading);
        return column < 0 ? QString() : cells.value(column);
    };
    const QString ripple = cell("ripple");
    const QString low = cell("LP -6 dB");
    const QString high = cell("HP -6 dB");
    picture.description =
        low == high
            ? QString("Sum flat within %1; low and high pass cross −6.02 dB at %2").arg(ripple, low)
            : QString("Sum flat within %1; the low pass crosses −6.02 dB at %2, the high pass "
                      "at %3")
                  .arg(ripple, low, high);
    return picture;
}

QString netlistOf(const Design& design, std::size_t build) {
    return fromStd(calc::crossoverNetlist(design.model.builds.at(build),
                                          design.model.request.alignment, design.targetHertz()));
}

} // namespace ui
