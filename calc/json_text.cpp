// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/json_text.hpp"

#include "calc/number_text.hpp"
#include "calc/text_quoting.hpp"

#include <cmath>

namespace calc {

// Writes numbers, lists, percentiles and tolerances as JSON text. The list functions turn each
// element into finished JSON and pass the results to one joiner, which adds brackets and commas
// but neither quotes nor checks an item. Numbers go through one function, which gives null for NaN
// and infinity because JSON has no spelling for them.
std::string jsonNumber(double value) {
    return std::isfinite(value) ? shortestText(value) : "null";
}

std::string jsonArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out.append(i > 0 ? ", " : "").append(items[i]);
    }
    return out + ']';
}

std::string jsonNumbers(const std::vector<double>& values) {
    std::vector<std::string> items;
    for (const double value : values) {
        items.push_back(jsonNumber(value));
    }
    return jsonArray(items);
}

std::string jsonStrings(const std::vector<std::string>& texts) {
    std::vector<std::string> items;
    for (const std::string& text : texts) {
        items.push_back(jsonString(text));
    }
    return jsonArray(items);
}

std::string percentilesJson(const Percentiles& p) {
    return jsonNumbers({p.p5, p.p50, p.p95});
}

// If only one percentage is not finite, both keys stay and that one reads null.
std::string tolerancesJson(const std::optional<Tolerances>& tolerances) {
    if (!tolerances) {
        return "null";
    }
    std::string out = "{\"r\": ";
    out.append(jsonNumber(tolerances->resistorPercent))
        .append(", \"c\": ")
        .append(jsonNumber(tolerances->capacitorPercent))
        .append("}");
    return out;
}

} // namespace calc
