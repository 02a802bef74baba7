// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/board_inputs.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// A design kept in a file: a versioned JSON document that the Design window and tarnwick-calc
// write and read back.
inline constexpr int designFileVersion = 1;
inline constexpr std::string_view designFileFormat = "tarnwick-lr design";
inline constexpr std::string_view designFileSuffix = "tarnwick";
// A design file is a few hundred bytes; anything larger is not one.
inline constexpr std::size_t maxDesignFileBytes = 256 * 1024;
inline constexpr std::size_t maxEntryBytes = 1024;
inline constexpr std::size_t maxNotesBytes = 16 * 1024;

// The main window's entries exactly as typed, in the user's decimal separator.
struct TypedEntries {
    std::string frequency;
    std::string resistance;
    std::string capacitance;
    std::string decimalSeparator = ".";

    bool operator==(const TypedEntries&) const = default;
};

struct DesignDocument {
    BoardInputs board;
    // Where the board came from the two-way window: its texts, so that they are given back as
    // they were typed. Absent for a design made from values.
    std::optional<TypedEntries> entries;
    Section section = Section::LowPass; // the main window's choice of section
    std::string notes;

    bool operator==(const DesignDocument&) const = default;
};

// The design of a two-way crossover made from typed entries, which were worked out into
// `target`: the point, and the typed part (the resistance where both were typed).
struct TwoWayChoices {
    Alignment alignment;
    Section section;
    std::optional<PartSeries> series;
    std::optional<Tolerances> tolerances;
    std::optional<std::size_t> chosenBuild;
};
DesignDocument twoWayDocument(const TypedEntries& entries, const Quantities& target,
                              const TwoWayChoices& choices);

// The entries of a two-way document: as typed where it holds them; else its point and typed
// part in Hz, kOhms and nF, each the shortest text that reads back as the value.
TypedEntries entriesOf(const DesignDocument& document);

std::string designFileText(const DesignDocument& document);

struct DesignFileReading {
    std::optional<DesignDocument> document;
    std::string problem; // a sentence for the user when there is no document
};

// Reads a design file's bytes, which anyone may have sent: anything that is not a design file
// of this or an earlier version, or whose board cannot be built, is refused with the reason.
DesignFileReading readDesignFile(std::string_view bytes);

} // namespace calc
