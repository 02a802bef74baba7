// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calc {

// A JSON value as read from a file someone sent: plain data, its size bounded by the limits.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;                           // an array's
    std::vector<std::pair<std::string, JsonValue>> members; // an object's, each name once

    // The member named `name`, or null when there is none or this is no object.
    const JsonValue* member(std::string_view name) const;
};

// What a reader allows at most, so that no input makes it allocate without bound or recurse
// deeply: the text's size is the caller's to bound.
struct JsonLimits {
    int depth = 8;
    std::size_t values = 4096;
    std::size_t stringBytes = 65536;
};

struct JsonReading {
    std::optional<JsonValue> value;
    std::string problem; // what is wrong and where, when there is no value
};

// Reads one JSON text (RFC 8259), nothing but blanks after it.
JsonReading readJson(std::string_view text, const JsonLimits& limits = {});

} // namespace calc
