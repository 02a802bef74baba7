// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/echoed_text.hpp"

#include <array>

namespace cli {

namespace {

// Quotes arbitrary bytes as valid UTF-8 of bounded length. echoed() walks the text from the front
// and asks characterLength() how many bytes form one whole character. It copies those, or escapes
// a single byte, and counts either as one character.
bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 character at the start of `text`, or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF.
std::size_t characterLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The range of the second byte carries the special cases: after E0 or F0 a lower one would be
    // overlong, after ED a higher one a surrogate, after F4 a higher one above U+10FFFF.
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = lead == 0xE0 ? 0xA0 : 0x80;
        highest = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = lead == 0xF0 ? 0x90 : 0x80;
        highest = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so that no later byte(i) reads past the end.
    if (text.size() < length || byte(1) < lowest || byte(1) > highest) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!continuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

std::string escaped(unsigned char byte) {
    constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7',
                                       '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    return std::string("\\x") + hex[byte >> 4] + hex[byte & 0xF];
}

} // namespace

std::string echoed(std::string_view text, std::size_t characters) {
    std::string out;
    std::size_t count = 0;
    while (!text.empty()) {
        // Tested only while text remains, so a text of exactly `characters` characters gets no
        // "...".
        if (count == characters) {
            return out + "...";
        }
        const std::size_t length = characterLength(text);
        if (length == 0) {
            out += escaped(static_cast<unsigned char>(text.front()));
            // Only one byte goes, so E2 41 gives \xe2 and then A.
            text.remove_prefix(1);
        } else {
            out += text.substr(0, length);
            text.remove_prefix(length);
        }
        ++count;
    }
    return out;
}

} // namespace cli
