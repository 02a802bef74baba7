// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// Who makes the program, as its windows name the maker.
inline constexpr const char* makerName = "Tarnwick";
inline constexpr const char* makerAddress = "https://tarnwick.example";

} // namespace ui
