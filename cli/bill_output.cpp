// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/bill_output.hpp"

#include "calc/bom_text.hpp"

namespace cli {

// Picks the bill's writer by format; Table leaves the switch, so a value outside the cases gets
// the table too.
std::string billText(const calc::BillOfMaterials& bill, Format format) {
    switch (format) {
    case Format::Json:
        return calc::bomJson(bill);
    case Format::Csv:
        return calc::bomCsv(bill);
    case Format::Table:
        break;
    }
    return calc::bomTable(bill);
}

} // namespace cli
