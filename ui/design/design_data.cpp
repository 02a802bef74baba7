// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_data.hpp"

#include "calc/crossover_design.hpp"
#include "calc/crossover_netlist.hpp"
#include "calc/design_text.hpp"
#include "calc/number_text.hpp"

namespace ui {

namespace {

// The curves are drawn from this many points per octave.
constexpr int curvePointsPerOctave = 48;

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
    // Until the spread is worked out its columns stand in their places with placeholders, so
    // that the table keeps its shape when the figures come.
    const bool placeholders = !design.model.request.tolerances && !design.model.builds.empty();
    calc::Design shaped = placeholders ? design.model : calc::Design{};
    shaped.request.tolerances = design.tolerances;
    const calc::DesignTable shown = placeholders ? calc::designTable(shaped) : table;
    design.headings.clear();
    design.columns = shown.columns;
    for (const calc::DesignColumn& column : shown.columns) {
        design.headings << fromStd(column.heading) + (column.spread ? " 5/50/95 %" : "");
    }
    design.headings << "notes";
    design.rows.clear();
    for (const calc::DesignRow& row : shown.rows) {
        QStringList cells;
        for (std::size_t column = 0; column < row.cells.size(); ++column) {
            const bool waiting = placeholders && shown.columns[column].spread;
            cells << (waiting ? spreadPlaceholder : fromStd(row.cells[column]));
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
    const calc::Entries entries = inputs.entries();
    const calc::Result<calc::Quantities> target =
        calc::calculate(entries, inputs.alignment, inputs.separator());
    if (!target.ok()) {
        design.failure = fromStd(calc::message(target.failure()));
        return design;
    }
    design.section = inputs.section;
    calc::DesignRequest request;
    request.target = target.value();
    request.computed = calc::snappedPart(entries);
    request.series = {choices.resistors, choices.capacitors};
    request.alignment = inputs.alignment;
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

Design withSpreads(Design design, const std::vector<calc::Spread>& spreads) {
    if (spreads.size() != design.model.builds.size() || spreads.empty()) {
        return design;
    }
    design.model.request.tolerances = design.tolerances;
    // The table's note says how many crossovers these figures come from.
    design.model.request.draws = spreads.front().draws;
    for (std::size_t i = 0; i < spreads.size(); ++i) {
        design.model.builds[i].spread = spreads[i];
    }
    showTable(design);
    return design;
}

qsizetype Design::columnOf(calc::ColumnFigure figure, bool spread) const {
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].figure == figure && columns[column].spread == spread) {
            return qsizetype(column);
        }
    }
    return -1;
}

QString Design::cell(std::size_t row, calc::ColumnFigure figure, bool spread) const {
    const qsizetype column = columnOf(figure, spread);
    return column < 0 || row >= rows.size() ? QString() : rows[row].value(column);
}

void fillBand(ChartCurves& level, const calc::CrossoverBuild& build) {
    if (build.spread) {
        for (const calc::LevelBand& band : build.spread->sumBand) {
            level.bandBottom << QPointF(band.hertz, band.p5Db);
            level.bandTop << QPointF(band.hertz, band.p95Db);
        }
    }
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

    fillBand(picture.level, chosen);

    // In the table's own words.
    const QString ripple = design.cell(build, calc::ColumnFigure::SumRipple);
    const QString low = design.cell(build, calc::ColumnFigure::LowPassMinus6);
    const QString high = design.cell(build, calc::ColumnFigure::HighPassMinus6);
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
