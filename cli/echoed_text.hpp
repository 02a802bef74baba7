// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// An argument as an error message quotes it: at most `characters` characters, cut between
// characters and marked with "..." where cut, every byte that is not part of valid UTF-8
// written as \xNN, so that the message is always valid UTF-8 of a bounded length.
std::string echoed(std::string_view text, std::size_t characters);

} // namespace cli
