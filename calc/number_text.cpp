// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_text.hpp"

#include <charconv>

namespace calc {

std::string shortestText(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string fixedText(double value, int decimals) {
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, written.ptr);
}

} // namespace calc
