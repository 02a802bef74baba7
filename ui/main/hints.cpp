// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/hints.hpp"

#include "ui/common/maker.hpp"

#include <string>

namespace ui {

using main_layout::Control;

namespace {

// The maker's name and web address, two blanks apart.
const char* makerHint() {
    // The string is static because the table keeps only the pointer from c_str(), which must
    // outlive this call. Being local, it is built on the first call, in time for the table's own
    // initialisation.
    static const std::string hint = std::string(makerName) + ".  " + makerAddress;
    return hint.c_str();
}

} // namespace

// The window also walks this table to choose which controls to watch for mouse movement, so a new
// row brings its control under watch. The size is fixed in the header too: change both together,
// since a missing row would leave a null hint.
const std::array<HintRow, 16> fixedHints{{
    {Control::Label8, makerHint()},
    {Control::Label4, "For more info, select Help-About, or click on this label"},
    {Control::Label1, "Enter required x'over freq.  To work out freq. from R and C, leave blank"},
    {Control::Text1, "To erase the existing value, double click in the box"},
    {Control::Label2,
     "Enter required resistance.  To calculate resistance from freq. and C, leave blank"},
    {Control::Text2, "To erase the existing value, double click in the box"},
    {Control::Label3, "Enter required capacitance.  To work out C from freq. and R, leave blank"},
    {Control::Text3, "To erase the existing value, double click in the box"},
    {Control::Option1,
     "Select low-pass filter. Schematic appears in box below, and values are updated"},
    {Control::Option2,
     "Select high-pass filter. Schematic appears in box below, and values are updated"},
    {Control::Command1, "Click to calculate, or press Enter"},
    {Control::Command2, "Exit TWK - LR Crossover Filter Design Program"},
    {Control::Text4,
     "This box is for results, so don't enter data here (you can copy to the clipboard)"},
    {Control::Label5, "Don't enter anything here.  Results of calculation are placed in this box"},
    {Control::Label6, "For info on standard component values, select Help-Preferred Values"},
    {Control::Label7, "This is the circuit diagram for your filter.  See box for component values"},
}};

std::optional<const char*> hintFor(Control control, bool check1Ticked) {
    // The hint names the alignment that a click on the box would select.
    if (control == Control::Check1) {
        // A ticked box means 12 dB is in force, so its hint offers 24 dB, and the other way round.
        return check1Ticked ? "Select 24dB/Octave filter. Schematic is shown in box below, values "
                              "are updated"
                            : "Select 12dB/Octave filter. Schematic is shown in box below, values "
                              "are updated";
    }
    // The first matching row wins, so a second row for the same control would never be shown.
    for (const HintRow& row : fixedHints) {
        if (row.control == control) {
            return row.hint;
        }
    }
    // The window then leaves the previous hint standing.
    return std::nullopt;
}

} // namespace ui
