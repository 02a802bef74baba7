// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/calculation_inputs.hpp"
#include "ui/design/design_data.hpp"

#include "calc/design_file.hpp"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ui {

// The Design window's state as a design file holds it, and back.
struct WindowDesign {
    CalculationInputs inputs;
    PartChoices choices;
    int chosenRow = 0; // the selected build
    QString notes;
    // A board of three or four ways, whose typed part is in the inputs' resistance or
    // capacitance; absent for two ways.
    std::optional<calc::BoardInputs> board;
};

// The design file of the window's state; `design` gives the worked-out frequency and the typed
// part's value. Nothing when there is no design to keep (the inputs do not calculate).
std::optional<calc::DesignDocument> documentOf(const WindowDesign& state, const Design& design);

struct OpenedDesign {
    std::optional<WindowDesign> state;
    QString problem; // why the file cannot be opened, for the user
};

// Reads a design file, at most a little beyond the largest a design file may be.
OpenedDesign openDesignFile(const QString& path);

} // namespace ui
