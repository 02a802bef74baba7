// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/request.hpp"

namespace calc {

DesignRequest designRequest(const Quantities& target, std::optional<Box> computed,
                            const DesignChoices& choices) {
    // The braces fill the request by position, so this order must follow that of DesignRequest.
    return {target, computed, choices.series, choices.alignment, choices.tolerances, choices.count};
}

Result<DesignRequest> designRequest(const Entries& entries, const DesignChoices& choices) {
    const Result<Quantities> target = calculate(entries, choices.alignment, choices.localSeparator);
    if (!target.ok()) {
        return target.failure();
    }
    // Reached only with a valid target. The local separator has done its work in calculate and is
    // not passed on.
    return designRequest(target.value(), snappedPart(entries), choices);
}

} // namespace calc
