// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover.hpp"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace support {

// A readable name for a parameterised case, stable while the table keeps its order: its
// position, then its words with letters and digits kept, '-' written "minus", '+' "plus", '.'
// "p", a blank "_" and any other byte "x" and its hex code. The position keeps names unique.
inline std::string testName(std::size_t index, std::initializer_list<std::string_view> words) {
    std::string name = std::to_string(index);
    for (const std::string_view word : words) {
        name += '_';
        for (const char c : word) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                (byte >= 'a' && byte <= 'z')) {
                name += c;
            } else if (c == '-') {
                name += "minus";
            } else if (c == '+') {
                name += "plus";
            } else if (c == '.') {
                name += 'p';
            } else if (c == ' ') {
                name += '_';
            } else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "x%02X", byte);
                name += hex;
            }
        }
    }
    return name;
}

inline std::string_view alignmentName(calc::Alignment alignment) {
    return alignment == calc::Alignment::TwelveDb       ? "12dB"
           : alignment == calc::Alignment::TwentyFourDb ? "24dB"
                                                        : "48dB";
}

inline std::string_view sectionName(calc::Section section) {
    return section == calc::Section::LowPass ? "low" : "high";
}

// The three entry texts, each after the letter of its box: "F1000 R10 C".
inline std::string entriesWords(std::string_view f, std::string_view r, std::string_view c) {
    // Appended, not added up: GCC 12 at -O3 warns wrongly about `"F" + std::string` (PR 105329).
    std::string words = "F";
    words.append(f).append(" R").append(r).append(" C").append(c);
    return words;
}

} // namespace support
