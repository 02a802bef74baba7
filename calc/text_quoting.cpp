// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/text_quoting.hpp"

namespace calc {

// Builds the quoted text in one pass over the bytes, so UTF-8 sequences go through unchanged. The
// JSON form is quoted whatever it holds, the CSV form just where a special character requires it.
std::string jsonString(std::string_view text) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char ch : text) {
        // Unsigned, as a plain char may be negative: the byte 0xC3 would then compare below 0x20
        // and be escaped.
        const auto code = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (code < 0x20) {
            out += "\\u00";
            out += hexDigits[code >> 4];
            out += hexDigits[code & 0xf];
        } else {
            out += ch;
        }
    }
    return out + '"';
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string out = "\"";
    for (const char ch : text) {
        out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    }
    return out + '"';
}

} // namespace calc
