// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace calc {

std::string shortestText(double value) {
    // Holds the longest shortest form of a double, 24 characters with sign and exponent. to_chars
    // writes no terminating zero, so the end pointer sets the length.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string fixedText(double value, int decimals) {
    // The largest double has 309 integer digits. With a sign and a point, that leaves room for 89
    // decimals.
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
    // With no precision given, to_chars picks the fewest digits that read back. The smallest
    // doubles need the most room, over 320 characters of leading zeros and digits.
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

// At most `decimals` decimals, trailing zeros dropped.
std::string trimmedText(double value, int decimals) {
    std::string text = fixedText(value, decimals);
    // Without a point the zeros belong to the integer: at 0 decimals "100" would shrink to "1".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        // "10.00" has become "10." by now, and the bare point goes too.
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string readableText(double value, int decimals) {
    const double magnitude = std::fabs(value);
    // Below one unit of the last decimal the fixed form would lose the value: with 2 decimals
    // 0.004 would print as "0", so it goes to significantText. Zero needs its own test because it
    // lies below that bound too. From 1e7 up, 12345678 becomes "1.235e+07".
    const bool fixedShowsIt =
        value == 0 || (magnitude >= std::pow(10.0, -decimals) && magnitude < 1e7);
    return fixedShowsIt ? trimmedText(value, decimals) : significantText(value, 4);
}

std::string withPrefix(double value, std::string_view unit) {
    struct Prefix {
        double scale;
        const char* symbol;
    };
    static constexpr std::array<Prefix, 8> prefixes{{{1e6, "M"},
                                                     {1e3, "k"},
                                                     {1, ""},
                                                     {1e-3, "m"},
                                                     {1e-6, "u"},
                                                     {1e-9, "n"},
                                                     {1e-12, "p"},
                                                     {1e-15, "f"}}};
    const double magnitude = std::fabs(value);
    // Beyond the prefixes, four significant digits in the exponent form.
    if (magnitude >= 0.9995e9 || magnitude < 0.9995e-15) {
        return significantText(value, 4) + ' ' + std::string(unit);
    }
    // 999.96 k rounds to 1000 k: it is shown as 1 M.
    const Prefix* chosen = &prefixes.back();
    // Scales run from largest to smallest, so the first match is the largest that fits: 1.125e-8
    // misses "u" but reaches "n", giving 11.25.
    for (const Prefix& prefix : prefixes) {
        if (magnitude >= prefix.scale * 0.9995) {
            chosen = &prefix;
            break;
        }
    }
    return trimmedText(value / chosen->scale, 3) + ' ' + chosen->symbol + std::string(unit);
}

std::string frequencyText(double hertz) {
    // Both forms read back as the same double, so the bounds only decide the length of the text.
    return hertz >= 1e-4 && hertz < 1e15 ? exactFixedText(hertz) : shortestText(hertz);
}

} // namespace calc
