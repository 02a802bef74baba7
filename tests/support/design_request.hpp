// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/request.hpp"

#include <optional>

namespace support {

// The design request of the entry texts as typed (frequency, kOhms, nF), which must read: five
// builds listed, each with a spread of `draws` crossovers where there are tolerances.
inline calc::DesignRequest request(const char* f, const char* r, const char* c,
                                   calc::PartSeries series,
                                   calc::Alignment alignment = calc::Alignment::TwentyFourDb,
                                   std::optional<calc::Tolerances> tolerances = {},
                                   int draws = calc::toleranceDraws) {
    calc::DesignRequest request =
        calc::designRequest({f, r, c}, {alignment, series, tolerances, 5}).value();
    request.draws = draws;
    return request;
}

} // namespace support
