// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checks that a text has the shape of a results text, for tests that cannot know the exact
// text in advance (fuzzing, random actions).

#include "calc/crossover.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace support {

// A number as the digit patterns write it: an optional minus sign, the integer part without
// leading zeros (none below 1), the point, at most two decimals without a trailing zero; or
// "0." for a value that rounds to zero.
inline bool isPatternNumber(std::string_view number) {
    if (number == "0.") {
        return true;
    }
    if (number.starts_with('-')) {
        number.remove_prefix(1);
    }
    const std::size_t point = number.find('.');
    if (point == std::string_view::npos || point + 1 + 2 < number.size()) {
        return false;
    }
    const std::string_view whole = number.substr(0, point);
    const std::string_view fraction = number.substr(point + 1);
    const auto digitsOnly = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digitsOnly(whole) && digitsOnly(fraction) && !whole.starts_with('0') &&
           !fraction.ends_with('0') && !(whole.empty() && fraction.empty());
}

// Whether `text` is a complete results text for the choices, every line ended by `lineBreak`.
// `why` receives the first problem found.
inline bool isResultsText(std::string_view text, calc::Alignment alignment, calc::Section section,
                          std::string_view lineBreak = "\r\n", std::string* why = nullptr) {
    const auto fail = [why](std::string reason) {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return false;
    };
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find(lineBreak);
        if (end == std::string_view::npos) {
            return fail("a line without its line break");
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + lineBreak.size());
    }
    struct Line {
        std::string_view label;
        std::string_view unit;
    };
    std::vector<Line> expected = {{"Frequency = ", " Hz"}, {"", ""}, {"  R = ", " k Ohms"}};
    const bool twentyFour = alignment == calc::Alignment::TwentyFourDb;
    if (twentyFour && section == calc::Section::HighPass) {
        expected.push_back({"2R = ", " k Ohms"});
    }
    expected.push_back({"  C = ", " nF"});
    if (twentyFour && section == calc::Section::LowPass) {
        expected.push_back({"2C = ", " nF"});
    }
    if (lines.size() != expected.size()) {
        return fail("expected " + std::to_string(expected.size()) + " lines, found " +
                    std::to_string(lines.size()));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const Line& shape = expected[i];
        if (shape.label.empty()) {
            if (!line.empty()) {
                return fail("line " + std::to_string(i + 1) + " is not empty");
            }
            continue;
        }
        if (!line.starts_with(shape.label) || !line.ends_with(shape.unit) ||
            line.size() < shape.label.size() + shape.unit.size() ||
            !isPatternNumber(line.substr(shape.label.size(),
                                         line.size() - shape.label.size() - shape.unit.size()))) {
            return fail("line " + std::to_string(i + 1) + " is \"" + std::string(line) + "\"");
        }
    }
    return true;
}

} // namespace support
