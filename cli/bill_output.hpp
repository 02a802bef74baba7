// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/bill_of_materials.hpp"
#include "cli/command_line.hpp"

#include <string>

namespace cli {

// The bill of materials in the format asked for: CSV, JSON or the table for people.
std::string billText(const calc::BillOfMaterials& bill, Format format);

} // namespace cli
