// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/failure.hpp"

#include <string_view>

namespace calc {

// 12 dB/octave is one second-order section, 24 dB/octave two alike in cascade, 48 dB/octave
// four: a fourth-order Butterworth squared.
enum class Alignment { TwelveDb, TwentyFourDb, FortyEightDb };
enum class Section { LowPass, HighPass };

// The texts of the three entry boxes exactly as they stand: Hz, kOhms and nF.
struct Entries {
    std::string_view frequency;
    std::string_view resistance;
    std::string_view capacitance;
};

// A crossover section in base units: Hz, ohms and farads.
struct Quantities {
    double frequencyHz;
    double resistanceOhms;
    double capacitanceFarads;

    bool operator==(const Quantities&) const = default;
};

// The constants as the program stores them: ten-digit decimals, not the full-precision values.
inline constexpr double storedPi = 3.141592654;
inline constexpr double storedRootOfTwo = 1.414213562;
inline constexpr double resistanceFactor = 1000.0;        // kOhms to ohms
inline constexpr double capacitanceFactor = 1000000000.0; // nF to farads

// 12, 24 or 48: the alignment as the texts name it.
int dbPerOctave(Alignment alignment);

// A box is filled when its text has any character at all, a lone blank included.
int filledEntryCount(const Entries& entries);

// Works out the quantity left blank from the other two. `localSeparator` is the user's decimal
// separator, accepted beside the point. At 48 dB/octave R and C are those whose product sets
// every stage's f0 as at 12 dB/octave, F = 1 / (2 pi R C): each stage's two unequal parts lie
// a factor 2Q either side of the typed one.
Result<Quantities> calculate(const Entries& entries, Alignment alignment,
                             std::string_view localSeparator = ".");

} // namespace calc
