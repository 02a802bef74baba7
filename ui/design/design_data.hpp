// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/calculation_inputs.hpp"
#include "ui/design/response_chart.hpp"

#include "calc/crossover_design.hpp"
#include "calc/design_text.hpp"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

namespace ui {

// The user's choices in the Design window: the series and tolerances of the parts.
struct PartChoices {
    calc::Series resistors = calc::Series::E24;
    calc::Series capacitors = calc::Series::E12;
    double resistorTolerancePercent = 1;
    double capacitorTolerancePercent = 5;
};

// What a spread cell shows while its figures are worked out.
inline const QString spreadPlaceholder = QStringLiteral("…");

// Everything the window shows for one set of inputs and choices, or why there is nothing. The
// table's cells and notes are the design model's own, as tarnwick-calc's table lays them out.
struct Design {
    QString failure;   // the calculation's message; empty when it succeeded
    QString summary;   // what was built from which series
    QStringList notes; // about the whole design: a typed part in no series, the inverted high pass
    QStringList headings;
    std::vector<calc::DesignColumn> columns; // what each heading's cells give; notes come after
    std::vector<QStringList> rows;           // the cells of each build, its notes last

    calc::Design model{}; // with tolerances once the spread is worked out
    calc::Tolerances tolerances{};
    calc::Section section = calc::Section::LowPass;

    bool hasSpread() const { return model.request.tolerances.has_value(); }
    const std::vector<calc::CrossoverBuild>& builds() const { return model.builds; }
    double targetHertz() const { return model.request.target.frequencyHz; }
    // The column giving `figure`, of the spread or not; -1 where there is none.
    qsizetype columnOf(calc::ColumnFigure figure, bool spread = false) const;
    QString cell(std::size_t row, calc::ColumnFigure figure, bool spread = false) const;
};

// The level, phase and group delay of one build beside the ideal crossover, and what they
// show. The high pass is drawn as it enters the sum, inverted where it is wired so.
struct BuildPicture {
    ChartCurves level; // dB
    // Degrees, unwrapped, each curve within half a turn of the ideal low pass at the target:
    // curves in phase lie on one another.
    ChartCurves phase;
    ChartCurves delay; // the sum's, seconds
    QString description;
};

// The ranked builds for the main window's inputs, by the same reading and calculation as its
// Calculate command; quick, since it leaves out the spread of real parts.
Design designFor(const CalculationInputs& inputs, const PartChoices& choices);

// The builds of a design as designFor gives it with the spread of each, as their tolerances
// give it, and the band of the sum: one spread a build, in the builds' order.
Design withSpreads(Design design, std::vector<calc::Spread> spreads);

BuildPicture pictureOf(const Design& design, std::size_t build);

// The band of the build's sum, from its spread, added to the level curves.
void fillBand(ChartCurves& level, const calc::CrossoverBuild& build);

// The netlist of the whole crossover of the build, as tarnwick-calc --snap --spice --build.
QString netlistOf(const Design& design, std::size_t build);

} // namespace ui
