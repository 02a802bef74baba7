// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board.hpp"

#include <string>
#include <vector>

namespace calc {

// A stage of a filter as its texts show it: which circuit, its f0 and Q where it has them (NaN
// otherwise), and its parts by role.
struct StagePart {
    std::string role; // "r1", "c2", "rg", "top" …
    PartKind kind;
    PartValue part;
};

struct StageFacts {
    std::string kind; // "sallen-key low pass", "second-order all-pass", "level divider" …
    double hertz;
    double q;
    std::vector<StagePart> parts;
    int opAmps;
};

std::vector<StageFacts> stageFacts(const Filter& filter);

} // namespace calc
