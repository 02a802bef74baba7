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
    std::string text(buffer, written.ptr);
    // A value that rounds to zero is written without a sign: "0.0000", never "-0.0000".
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

std::string exactFixedText(double value) {
    char buffer[400];
    return std::string(
        buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr);
}

std::string significantText(double value, int digits) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value,
                                             std::chars_format::general, digits)
                                   .ptr);
}

} // namespace calc
