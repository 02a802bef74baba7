// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design/design_data.hpp"

#include "ui/design/curve_math.hpp"

#include "calc/build_metrics.hpp"
#include "calc/crossover_design.hpp"
#include "calc/crossover_netlist.hpp"
#include "calc/design_text.hpp"
#include "calc/number_text.hpp"
#include "calc/request.hpp"
#include "calc/section_response.hpp"

namespace ui {

namespace {

// The curves are drawn from this many points per octave.
constexpr int curvePointsPerOctave = 48;

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// A decade to each side of the target: 100 to 10000 Hz around 1000 Hz.
std::vector<double> sweepAround(double targetHertz, int pointsPerOctave) {
    return calc::sweepFrequencies({targetHertz / 10, targetHertz * 10, pointsPerOctave},
                                  targetHertz);
}

// Splits each sampled point over six curves, so they share the same frequencies in the same order.
// It appends, so the lists must come in empty.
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

// A build's notes in the one cell that shows them.
QString notesCell(const std::vector<std::string>& notes) {
    // A build without notes gives an empty text, not a missing cell, so that the last cell of a
    // row can be relied on to be the notes.
    QStringList texts;
    for (const std::string& note : notes) {
        texts << fromStd(note);
    }
    return texts.join("; ");
}

// The model's table as the window shows it: a spread column is named with its percentiles, and
// a build's notes are its last cell.
void showTable(Design& design) {
    // Until the spread is worked out its columns stand in their places with placeholders, so
    // that the table keeps its shape when the figures come. The title and notes are the same
    // with tolerances or without.
    const bool placeholders = !design.model.request.tolerances && !design.model.builds.empty();
    // The tolerances are lent to the model just while the table is laid out. They are taken back
    // right after, because hasSpread reads them as the sign that the spread has been worked out.
    if (placeholders) {
        design.model.request.tolerances = design.tolerances;
    }
    const calc::DesignTable table = calc::designTable(design.model);
    if (placeholders) {
        design.model.request.tolerances.reset();
    }
    design.summary = fromStd(table.title);
    design.notes.clear();
    for (const std::string& note : table.notes) {
        design.notes << fromStd(note);
    }
    design.headings.clear();
    // Kept in step with the headings and cells, so an index into the columns is also one into a
    // row. The notes have a heading and a cell but no entry here.
    design.columns = table.columns;
    for (const calc::DesignColumn& column : table.columns) {
        design.headings << fromStd(column.heading) + (column.spread ? " 5/50/95 %" : "");
    }
    design.headings << "notes";
    design.rows.clear();
    for (const calc::DesignRow& row : table.rows) {
        QStringList cells;
        for (std::size_t column = 0; column < row.cells.size(); ++column) {
            // The cells under spread columns have no figures yet, so their text is replaced by the
            // placeholder; other cells keep the model's text.
            const bool waiting = placeholders && table.columns[column].spread;
            cells << (waiting ? spreadPlaceholder : fromStd(row.cells[column]));
        }
        cells << notesCell(row.notes);
        design.rows.push_back(cells);
    }
}

// Unwrapped, the inverted high pass half a turn on, and every curve within half a turn of the
// ideal low pass at the target.
void alignPhases(ChartCurves& phase, double targetHertz, bool highInverted) {
    // The half turn has to come before turnNear. Taken off afterwards, it could leave the high
    // pass as much as a whole turn from the reference, where in-phase curves no longer lie on one
    // another.
    if (highInverted) {
        for (QList<QPointF>* high : {&phase.high, &phase.idealHigh}) {
            for (QPointF& point : *high) {
                point.ry() -= 180;
            }
        }
    }
    QList<QPointF>* const curves[] = {&phase.idealLow, &phase.idealHigh, &phase.idealSum,
                                      &phase.low,      &phase.high,      &phase.sum};
    for (QList<QPointF>* curve : curves) {
        unwrap(*curve);
    }
    // Without an ideal crossover its curves are empty, and the built low pass serves as the
    // reference.
    const QList<QPointF>& reference = phase.idealLow.isEmpty() ? phase.low : phase.idealLow;
    // Read once, after unwrapping and before any curve is shifted. The reference is itself among
    // the curves, but its own difference is zero, so it stays where it is. If the value is NaN,
    // turnNear leaves the curves unshifted.
    const double anchor = valueAt(reference, targetHertz);
    for (QList<QPointF>* curve : curves) {
        turnNear(*curve, targetHertz, anchor);
    }
}

} // namespace

// Reads the inputs into a request, ranks builds for it and lays out their table. A failure at
// either of the first two steps returns early with its message and no rows, so callers should look
// at `failure` first. The tolerances are set aside in the design for showTable and withSpreads to
// use.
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
    // Stored before the ranking so that targetHertz works even if the ranking fails; on success
    // the ranked model replaces it.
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

// Takes the design by value and returns the completed copy, leaving the caller's as it was unless
// moved in. Spreads that do not match the builds in number, or none at all, give the design back
// unchanged; the empty case also has to stop before front() is called.
Design withSpreads(Design design, std::vector<calc::Spread> spreads) {
    if (spreads.size() != design.model.builds.size() || spreads.empty()) {
        return design;
    }
    design.model.request.tolerances = design.tolerances;
    // The table's note says how many crossovers these figures come from.
    design.model.request.draws = spreads.front().draws;
    // The spread changes its columns' cells and the notes; the rest of each row stays.
    for (std::size_t i = 0; i < spreads.size(); ++i) {
        calc::CrossoverBuild& build = design.model.builds[i];
        // Put into the build first, since the cells and notes below are made from the build.
        build.spread = std::move(spreads[i]);
        const std::vector<std::string> cells = calc::spreadCells(build);
        QStringList& row = design.rows.at(i);
        // Counts spread columns alone: if columns 3 and 5 are the spread ones, they take cells 0
        // and 1. Too few cells would make at() throw.
        std::size_t next = 0;
        for (std::size_t column = 0; column < design.columns.size(); ++column) {
            if (design.columns[column].spread) {
                row[qsizetype(column)] = fromStd(cells.at(next++));
            }
        }
        row.back() = notesCell(calc::rowNotes(build));
    }
    return design;
}

// Both the figure and the spread flag must match, as one figure may have a plain column and a
// spread one. The first match wins.
qsizetype Design::columnOf(calc::ColumnFigure figure, bool spread) const {
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].figure == figure && columns[column].spread == spread) {
            return qsizetype(column);
        }
    }
    return -1;
}

// A missing column or a row past the end gives an empty text, so callers need not check before
// asking.
QString Design::cell(std::size_t row, calc::ColumnFigure figure, bool spread) const {
    const qsizetype column = columnOf(figure, spread);
    return column < 0 || row >= rows.size() ? QString() : rows[row].value(column);
}

// Adds nothing while the build has no spread. It appends, so a second call on the same curves
// would repeat the band's points.
void fillBand(ChartCurves& level, const calc::CrossoverBuild& build) {
    if (build.spread) {
        for (const calc::LevelBand& band : build.spread->sumBand) {
            level.bandBottom << QPointF(band.hertz, band.p5Db);
            level.bandTop << QPointF(band.hertz, band.p95Db);
        }
    }
}

// Samples the chosen build and the ideal crossover over one sweep, then aligns phases, derives the
// delays and words the description. An index past the builds makes at() throw.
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
    // The ideal is optional: without it its curves stay empty and the build's own are still drawn.
    if (ideal.ok()) {
        addResponse(
            calc::sampleResponse(calc::crossoverOf(ideal.value(), alignment), alignment, hertz),
            picture.level.idealLow, picture.level.idealHigh, picture.level.idealSum,
            picture.phase.idealLow, picture.phase.idealHigh, picture.phase.idealSum);
    }

    // Must precede the delays, as groupDelayOf needs the continuous phase this leaves. Whole-turn
    // shifts do not alter a slope, so the alignment itself does not change the delay.
    alignPhases(picture.phase, target, calc::highPassInverted(alignment));
    picture.delay.sum = groupDelayOf(picture.phase.sum);
    picture.delay.idealSum = groupDelayOf(picture.phase.idealSum);
    fillBand(picture.level, chosen);

    // In the table's own words.
    const QString ripple = design.cell(build, calc::ColumnFigure::SumRipple);
    const QString low = design.cell(build, calc::ColumnFigure::LowPassMinus6);
    const QString high = design.cell(build, calc::ColumnFigure::HighPassMinus6);
    // Compares the cells' texts, not the frequencies behind them: two crossings that read the same
    // in the table are given as one.
    picture.description =
        low == high
            ? QString("Sum flat within %1; low and high pass cross −6.02 dB at %2").arg(ripple, low)
            : QString("Sum flat within %1; the low pass crosses −6.02 dB at %2, the high pass "
                      "at %3")
                  .arg(ripple, low, high);
    return picture;
}

// Builds the netlist from the stored model, so it does not depend on the spread. An index past the
// builds throws.
QString netlistOf(const Design& design, std::size_t build) {
    return fromStd(calc::crossoverNetlist(design.model.builds.at(build),
                                          design.model.request.alignment, design.targetHertz()));
}

} // namespace ui
