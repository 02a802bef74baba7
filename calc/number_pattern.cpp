// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/number_pattern.hpp"

#include "calc/decimal_form.hpp"

#include <cmath>
#include <cstring>

namespace calc {

namespace {

// Room for the integer digits of the largest double and the decimals.
constexpr std::size_t longestNumber = 320;

std::size_t decimalPlaces(std::string_view pattern) {
    const std::size_t point = pattern.find('.');
    return point == std::string_view::npos ? 0 : pattern.size() - point - 1;
}

} // namespace

void appendWithPattern(std::string& out, double value, std::string_view pattern) {
    const std::size_t places = decimalPlaces(pattern);
    const DecimalForm form = decimalForm(std::fabs(value));

    // The value in units of the last decimal place, as digits: the digits down to that place,
    // rounded on the first one dropped. One place is kept free in front for a carry.
    char units[longestNumber + 2];
    char* const first = units + 1;
    const long kept = long(form.exponent) + 1 + long(places);
    std::size_t count = 0;
    bool carried = false;
    if (kept >= significantDigits) {
        count = std::size_t(kept);
        std::memcpy(first, form.digits.data(), significantDigits);
        std::memset(first + significantDigits, '0', count - significantDigits);
    } else if (kept >= 0) {
        count = std::size_t(kept);
        std::memcpy(first, form.digits.data(), count);
        if (form.digits[count] >= '5') {
            std::size_t i = count;
            while (i > 0 && first[i - 1] == '9') {
                first[--i] = '0';
            }
            if (i > 0) {
                ++first[i - 1];
            } else {
                units[0] = '1';
                carried = true;
            }
        }
    }
    const char* begin = carried ? units : first;
    const char* const end = first + count;
    while (begin < end && *begin == '0') {
        ++begin;
    }
    if (begin == end) {
        out += "0.";
        return;
    }

    const std::size_t digits = std::size_t(end - begin);
    if (value < 0) {
        out += '-';
    }
    if (digits > places) {
        out.append(begin, digits - places);
    }
    out += '.';
    // The decimals, zero-padded on the left when the value is below the last place's tenfold,
    // with trailing zeros dropped.
    char fraction[16] = {};
    const std::size_t shown = places < sizeof fraction ? places : sizeof fraction - 1;
    for (std::size_t i = 0; i < shown; ++i) {
        const std::size_t fromEnd = places - i;
        fraction[i] = fromEnd <= digits ? end[-long(fromEnd)] : '0';
    }
    std::size_t length = shown;
    while (length > 0 && fraction[length - 1] == '0') {
        --length;
    }
    out.append(fraction, length);
}

std::string formatWithPattern(double value, std::string_view pattern) {
    std::string text;
    appendWithPattern(text, value, pattern);
    return text;
}

} // namespace calc
