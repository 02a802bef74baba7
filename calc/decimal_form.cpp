// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/decimal_form.hpp"

#include <charconv>
#include <cstring>
#include <limits>

namespace calc {

namespace {

// Exact, but slow: the digits are worked out from the double's whole binary value.
DecimalForm exactDecimalForm(double magnitude) {
    char buffer[32];
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                          std::chars_format::scientific, significantDigits - 1)
                                .ptr;
    // "d.dddddddddddddde±xx"
    DecimalForm form{};
    form.digits[0] = buffer[0];
    std::memcpy(form.digits.data() + 1, buffer + 2, significantDigits - 1);
    const char* exponent = buffer + 2 + significantDigits - 1 + 1;
    exponent += *exponent == '+';
    std::from_chars(exponent, end, form.exponent);
    return form;
}

} // namespace

// The shortest digits that read back as the same double (at most 17) round to the same 15 as
// the exact value does, with one exception. The double's rounding interval is narrower than
// the step between 15-digit numbers, so holds at most one of them; when the shortest form has
// 15 digits or fewer, that one is it. With 16 or 17, the exact value and the shortest form lie
// on the same side of the halfway point between two 15-digit numbers, unless the shortest form
// is that halfway point itself (16 digits ending in 5): then the exact digits are worked out.
// Below the normal range a double has fewer bits and a wider interval, so they are, too.
DecimalForm decimalForm(double magnitude) {
    if (magnitude < std::numeric_limits<double>::min()) {
        return exactDecimalForm(magnitude);
    }
    char buffer[32];
    const char* const end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    // "d[.ddd]e±xx", with up to 17 digits.
    char digits[17];
    int count = 0;
    const char* at = buffer;
    for (; *at != 'e'; ++at) {
        if (*at != '.') {
            digits[count++] = *at;
        }
    }
    ++at;
    at += *at == '+';
    DecimalForm form{};
    std::from_chars(at, end, form.exponent);

    if (count == significantDigits + 1 && digits[significantDigits] == '5') {
        return exactDecimalForm(magnitude);
    }
    const int kept = count < significantDigits ? count : significantDigits;
    std::memcpy(form.digits.data(), digits, std::size_t(kept));
    std::memset(form.digits.data() + kept, '0', std::size_t(significantDigits - kept));
    if (count > significantDigits && digits[significantDigits] >= '5') {
        int i = significantDigits;
        while (i > 0 && form.digits[std::size_t(i - 1)] == '9') {
            form.digits[std::size_t(--i)] = '0';
        }
        if (i > 0) {
            ++form.digits[std::size_t(i - 1)];
        } else {
            form.digits[0] = '1';
            ++form.exponent;
        }
    }
    return form;
}

} // namespace calc
