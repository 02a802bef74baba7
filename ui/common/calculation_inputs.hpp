// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover.hpp"

#include <QByteArray>

#include <string_view>

namespace ui {

// What the Calculate command reads from the main window: the three entry texts as UTF-8, the
// two filter choices and the user's decimal separator. The Design window reads the same.
struct CalculationInputs {
    QByteArray frequency;
    QByteArray resistance;
    QByteArray capacitance;
    calc::Alignment alignment = calc::Alignment::TwentyFourDb;
    calc::Section section = calc::Section::LowPass;
    QByteArray decimalSeparator;

    calc::Entries entries() const { return {view(frequency), view(resistance), view(capacitance)}; }
    std::string_view separator() const { return view(decimalSeparator); }

private:
    static std::string_view view(const QByteArray& bytes) {
        return {bytes.constData(), std::size_t(bytes.size())};
    }
};

} // namespace ui
