// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace calc {

enum class ReadStatus { Ok, NotANumber, OutOfRange };

struct Reading {
    ReadStatus status;
    double value = 0.0;
};

// Reads an entry text as a decimal number: blanks, an optional sign, digits with an optional
// fraction, an optional exponent, blanks ("4.7", " -10 ", ".5", "10.", "2.2e1"). The fraction
// may be introduced by a point or by `localSeparator`, the user's own decimal separator, so
// "4,7" reads where a comma is the decimal separator. Thousands separators, inf, nan and hex
// are refused. The result does not depend on the process's C locale.
Reading readNumber(std::string_view text, std::string_view localSeparator = ".");

} // namespace calc
