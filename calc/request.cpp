// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/request.hpp"

namespace calc {

Result<DesignRequest> designRequest(const Entries& entries, const DesignChoices& choices) {
    const Result<Quantities> target = calculate(entries, choices.alignment, choices.localSeparator);
    if (!target.ok()) {
        return target.failure();
    }
    DesignRequest request{target.value(),    snappedPart(entries), choices.series,
                          choices.alignment, choices.tolerances,   choices.count};
    return request;
}

} // namespace calc
