// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/eseries.hpp"

#include <optional>

namespace calc {

// The parts a note can be about: the shared R and C, the doubled parts of 24 dB/octave, and the
// unequal pairs of 48 dB/octave for Q1 and Q2, as the results name them.
enum class PartRole { R, C, TwoC, TwoR, Cf1, Cg1, Cf2, Cg2, Rf1, Rg1, Rf2, Rg2 };

// What a note says; its words are chosen only where it is shown.
enum class NoteKind {
    OutsideRange,     // a build's part below or above its practical range
    KeepsTyped,       // a build keeps the typed part exactly
    NotInSeries,      // a typed part is not a value of its series
    HighPassInverted, // the design's high pass is wired inverted (12 dB/octave)
    SearchWidened,    // no practical build lay near the typed part: its window was widened
};

// A note: what it says, about which part, and which values.
struct Note {
    NoteKind kind;
    PartRole part = PartRole::R;
    double value = 0;  // the part's value (ohms or farads)
    double lowest = 0; // OutsideRange: the range; SearchWidened: the values tried
    double highest = 0;
    std::optional<Series> series; // NotInSeries: the series it is not in

    bool operator==(const Note&) const = default;
};

} // namespace calc
