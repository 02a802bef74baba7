// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace calc {

inline constexpr int significantDigits = 15;

// A number's decimal form rounded to 15 significant digits, as the exact value of the double
// rounds: the digits, and the power of ten of the first one.
struct DecimalForm {
    std::array<char, significantDigits> digits;
    int exponent;

    bool operator==(const DecimalForm&) const = default;
};

// `magnitude` must be finite and not negative.
DecimalForm decimalForm(double magnitude);

} // namespace calc
