// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/bill_of_materials.hpp"

#include <string>

namespace calc {

// The bill as CSV: a header row, a row per line, and last the op-amps counted as dual
// packages. Columns: reference (the names, space-separated), kind (R, C, op-amp), value (ohms
// or farads; "single" for the op-amps, "dual" for the packages), series (of a value of the
// chosen series, else empty), tolerance (percent, where one was given), quantity, band (the
// bands served, space-separated).
std::string bomCsv(const BillOfMaterials& bill);

// The bill as JSON: its lines with their references, bands, series and tolerance (null where
// there is none), the op-amps and the dual packages.
std::string bomJson(const BillOfMaterials& bill);

// For people: how many parts of each kind, "10 resistors, 10 capacitors, 4 op-amps (2 dual
// packages)".
std::string bomSummary(const BillOfMaterials& bill);

// One line for people: "10 x 10 kOhms, E24, 1 % (band 1 2): R1 R2 …".
std::string bomLineText(const BomLine& line, const std::optional<Tolerances>& tolerances);

// The summary, then a line each.
std::string bomTable(const BillOfMaterials& bill);

} // namespace calc
