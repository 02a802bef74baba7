#include "calc/number_pattern.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace calc {

namespace {

constexpr int significantDigits = 15;

std::size_t decimalPlaces(std::string_view pattern) {
    const std::size_t point = pattern.find('.');
    return point == std::string_view::npos ? 0 : pattern.size() - point - 1;
}

// The magnitude as its 15 significant digits and the power of ten of the first one.
struct Decimal {
    std::string digits;
    int exponent;
};

Decimal decimalForm(double magnitude) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                       std::chars_format::scientific, significantDigits - 1);
    const std::string_view text(buffer, std::size_t(written.ptr - buffer));
    const std::size_t e = text.find('e');
    Decimal form;
    form.digits.reserve(significantDigits);
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            form.digits += c;
        }
    }
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    form.exponent);
    return form;
}

// Adds one to a string of decimal digits, growing it on a carry out of the first digit.
void increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::string formatWithPattern(double value, std::string_view pattern) {
    const std::size_t places = decimalPlaces(pattern);
    const Decimal form = decimalForm(std::fabs(value));

    // The value in units of the last decimal place, as a digit string: keep the digits down to
    // that place and round on the first one dropped.
    const long kept = long(form.exponent) + 1 + long(places);
    std::string units;
    if (kept >= long(form.digits.size())) {
        units = form.digits;
        units.append(std::size_t(kept) - form.digits.size(), '0');
    } else if (kept >= 0) {
        units = form.digits.substr(0, std::size_t(kept));
        if (form.digits[std::size_t(kept)] >= '5') {
            increment(units);
        }
    }
    units.erase(0, std::min(units.find_first_not_of('0'), units.size()));
    if (units.empty()) {
        return "0.";
    }

    if (units.size() < places) {
        units.insert(0, places - units.size(), '0');
    }
    std::string fraction = units.substr(units.size() - places);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string text = value < 0 ? "-" : "";
    text.append(units, 0, units.size() - places);
    text += '.';
    text += fraction;
    return text;
}

} // namespace calc
