// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace calc {

// The one way each output format writes a text, so that any text, whatever it holds, reads
// back as itself.

// A JSON string: in quotes, with the quote and the backslash escaped and every control
// character below U+0020 written as \u00XX.
std::string jsonString(std::string_view text);

// A CSV field: as it is, or in quotes with each quote doubled where it holds a comma, a quote,
// a carriage return or a line feed.
std::string csvField(std::string_view text);

} // namespace calc
