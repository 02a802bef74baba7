// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <gtest/gtest.h>

namespace support {

// The board of inputs that must build; a failure of the test where they do not.
inline calc::Board boardOf(const calc::BoardInputs& inputs) {
    const auto request = calc::boardRequest(inputs);
    EXPECT_TRUE(std::holds_alternative<calc::BoardRequest>(request));
    const auto board = calc::buildBoard(std::get<calc::BoardRequest>(request));
    EXPECT_TRUE(std::holds_alternative<calc::Board>(board));
    return std::get<calc::Board>(board);
}

} // namespace support
