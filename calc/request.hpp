// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/crossover_design.hpp"

#include <cstddef>
#include <optional>
#include <string_view>

namespace calc {

// The choices beside the entry texts that a design needs.
struct DesignChoices {
    Alignment alignment;
    PartSeries series;
    std::optional<Tolerances> tolerances;
    std::size_t count = 5; // builds to list, besides the one keeping the typed part
    std::string_view localSeparator = ".";
};

// The design request of exact values: `computed` is the part taken from its series (none
// where both R and C were typed), the other one the typed preference.
DesignRequest designRequest(const Quantities& target, std::optional<Box> computed,
                            const DesignChoices& choices);

// The design request of the entry texts as typed: the exact values they give, the part taken
// from its series (the computed one of R and C) and the choices. Fails as the calculation does.
Result<DesignRequest> designRequest(const Entries& entries, const DesignChoices& choices);

} // namespace calc
