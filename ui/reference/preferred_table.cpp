// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/reference/preferred_table.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace ui {

namespace {

// One decade of the IEC 60063 series, in tenths, with the next decade's first value to close it.
constexpr std::array<int, 13> e12Tenths{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82, 100};
constexpr std::array<int, 25> e24Tenths{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33,
                                        36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91, 100};

constexpr std::size_t e12Width = 7;
constexpr std::size_t e24Width = 11;
constexpr std::string_view lineBreak = "\r\n";

std::string rightAligned(std::string_view text, std::size_t width) {
    return std::string(width - std::min(width, text.size()), ' ') + std::string(text);
}

// A value in tenths with one decimal: 47 is "4.7", 100 is "10.0".
std::string withOneDecimal(int tenths) {
    return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

} // namespace

std::string preferredValuesTable() {
    std::string text = rightAligned("E12", e12Width) + rightAligned("E24", e24Width);
    text += lineBreak;
    text += rightAligned(std::string(14, '-'), e12Width + e24Width);
    for (const int tenths : e24Tenths) {
        const bool inE12 = std::find(e12Tenths.begin(), e12Tenths.end(), tenths) != e12Tenths.end();
        text += lineBreak;
        text += rightAligned(inE12 ? withOneDecimal(tenths) : "", e12Width);
        text += rightAligned(withOneDecimal(tenths), e24Width);
    }
    return text;
}

} // namespace ui
