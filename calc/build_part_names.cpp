// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/build_part_names.hpp"

#include "calc/number_text.hpp"

#include <tuple>

namespace calc {

namespace {

// Lists a build's parts as names, formatted values and owning sections. The first namedParts lays
// out the whole list in a fixed order: R and C, doubled parts, then numbered pairs. The second
// filters that list, so a part reads the same in both.
std::string doubledValue(const DoubledPart& part, const char* unit, const char* pair) {
    std::string text = withPrefix(part.value, unit);
    text += " (";
    // Equal capacitors double in parallel and equal resistors in series, so the caller supplies
    // the pair's wording.
    text += part.madeAs == DoublePart::Pair ? pair : "nearest";
    text += ')';
    return text;
}

} // namespace

std::vector<NamedPart> namedParts(const BuildParts& build) {
    // At 48 dB/octave the low pass has equal R and the high pass equal C; R and C are
    // shared by both sections otherwise.
    const std::optional<Section> rOnly =
        build.lowPairs ? std::optional(Section::LowPass) : std::nullopt;
    const std::optional<Section> cOnly =
        build.highPairs ? std::optional(Section::HighPass) : std::nullopt;
    std::vector<NamedPart> parts{{"R", withPrefix(build.ohms, "Ohms"), rOnly},
                                 {"C", withPrefix(build.farads, "F"), cOnly}};
    if (build.doubleC) {
        parts.push_back({"2C", doubledValue(*build.doubleC, "F", "C || C"), Section::LowPass});
    }
    if (build.doubleR) {
        parts.push_back({"2R", doubledValue(*build.doubleR, "Ohms", "R + R"), Section::HighPass});
    }
    for (const auto& [pairs, feedback, ground, unit, section] :
         {std::tuple{build.lowPairs, "Cf", "Cg", "F", Section::LowPass},
          std::tuple{build.highPairs, "Rf", "Rg", "Ohms", Section::HighPass}}) {
        // Testing pairs first keeps size() from being read on an empty optional; such a section
        // adds nothing.
        for (std::size_t i = 0; pairs && i < pairs->size(); ++i) {
            // Names count from 1: index 0 gives Cf1 and Cg1.
            const std::string n = std::to_string(i + 1);
            parts.push_back({feedback + n, withPrefix((*pairs)[i].feedback, unit), section});
            parts.push_back({ground + n, withPrefix((*pairs)[i].ground, unit), section});
        }
    }
    return parts;
}

std::vector<NamedPart> namedParts(const BuildParts& build, Section section) {
    std::vector<NamedPart> parts;
    // The temporary list lives until the loop ends, so its parts can be moved out.
    for (NamedPart& part : namedParts(build)) {
        if (!part.only || *part.only == section) {
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

} // namespace calc
