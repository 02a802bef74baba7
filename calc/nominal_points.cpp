// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/nominal_points.hpp"

#include "calc/section_build.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

namespace calc {

namespace {

constexpr int tableBits = 11;

} // namespace

NominalPoints::Table::Table()
    : entries_(std::size_t(1) << tableBits) {}

std::size_t NominalPoints::Table::slotOf(double a, double b) {
    // Each double's bits mixed by an odd multiplier of its own, so that values alike in their
    // high bits part.
    const std::uint64_t mixed = std::bit_cast<std::uint64_t>(a) * 0x9e3779b97f4a7c15u ^
                                std::bit_cast<std::uint64_t>(b) * 0xc2b2ae3d27d4eb4fu;
    return std::size_t(mixed >> (64 - tableBits));
}

NominalPoints::NominalPoints(Alignment alignment)
    : alignment_(alignment)
    , stages_(alignment == Alignment::TwelveDb ? 1 : 2) {}

// The -6 dB factor of alike stages whose doubled part is `doubled` beside `part`: their Q is
// sqrt(doubled / part) × balance(1) in either section, as quality() gives it for the stages that
// nominalMinus6Hertz builds, the shared part's ratio to itself being exactly 1.
double NominalPoints::factor(Table& kept, double doubled, double part) const {
    return kept.of(doubled, part, [&] {
        return alikeMinus6Factor(quality(Stage{1, 1, doubled / part, 1}, Section::LowPass),
                                 stages_);
    });
}

SectionPoints NominalPoints::of(const BuildParts& build) {
    if (alignment_ == Alignment::FortyEightDb) {
        return nominalMinus6Hertz(build, alignment_);
    }
    const double r = build.ohms;
    const double c = build.farads;
    // The stages as nominalMinus6Hertz builds them: the low pass R, R, 2C, C and the high pass
    // R, 2R, C, C at 24 dB/octave; R, R, C, C for both at 12.
    const bool twelve = alignment_ == Alignment::TwelveDb;
    const double twoC = twelve ? c : build.doubleC ? build.doubleC->value : 2 * c;
    const double twoR = twelve ? r : build.doubleR ? build.doubleR->value : 2 * r;
    const auto root = [](Recent& kept, double value) {
        return kept.of({value, 0, 0}, [value] { return std::sqrt(value); });
    };
    const double low = lows_.of({r, c, twoC}, [&] {
        const double rootR = root(rootR_, r);
        return naturalFrequencyOfRoots(rootR, root(rootTwoC_, twoC), rootR, root(rootC_, c)) *
               factor(lowFactors_, twoC, c);
    });
    const double high = highs_.of({r, c, twoR}, [&] {
        const double rootC = root(rootC_, c);
        return naturalFrequencyOfRoots(root(rootR_, r), rootC, root(rootTwoR_, twoR), rootC) /
               factor(highFactors_, twoR, r);
    });
    return {low, high};
}

} // namespace calc
