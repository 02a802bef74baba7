// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/eseries.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace calc {

namespace {

// Holds the E6 to E192 preferred numbers as three-digit integers and finds the one nearest to a
// given value. The tables hold one decade each and must stay in rising order, since the
// nearest-value search halves its way through them. A second table pairs each series with its name
// and serves lookups in both directions. The search shifts the integers by powers of ten,
// multiplying or dividing just as the scaling function does, so both arrive at the same double for
// the same part.
constexpr std::array<int, 6> e6{100, 150, 220, 330, 470, 680};
constexpr std::array<int, 12> e12{100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr std::array<int, 24> e24{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                  330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
constexpr std::array<int, 48> e48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                  178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                  316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                  562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<int, 96> e96{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr std::array<int, 192> e192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

struct Named {
    Series series;
    std::string_view name;
};
constexpr std::array<Named, 6> names{{{Series::E6, "E6"},
                                      {Series::E12, "E12"},
                                      {Series::E24, "E24"},
                                      {Series::E48, "E48"},
                                      {Series::E96, "E96"},
                                      {Series::E192, "E192"}}};

} // namespace

// The spans point at tables that live as long as the program, so a caller may keep one.
std::span<const int> seriesValues(Series series) {
    switch (series) {
    case Series::E6:
        return e6;
    case Series::E12:
        return e12;
    case Series::E24:
        return e24;
    case Series::E48:
        return e48;
    case Series::E96:
        return e96;
    case Series::E192:
        return e192;
    }
    // Reached only by a value cast to Series that matches no enumerator.
    return e6;
}

// The match is exact and case-sensitive: "E24" is found, "e24" gives nullopt.
std::optional<Series> seriesNamed(std::string_view name) {
    for (const Named& named : names) {
        if (named.name == name) {
            return named.series;
        }
    }
    return std::nullopt;
}

std::string_view seriesName(Series series) {
    for (const Named& named : names) {
        if (named.series == series) {
            return named.name;
        }
    }
    return {};
}

// Powers of ten are exact doubles up to 10^22, so the single rounding holds for exponents from -22
// to 22.
double scaledValue(int digits, int exponent) {
    // Dividing by an exact power of ten rounds once, so 220 and -10 give the double nearest
    // to 2.2e-8, as the value would be typed.
    return exponent >= 0 ? digits * std::pow(10.0, exponent) : digits / std::pow(10.0, -exponent);
}

double nearestInSeries(double value, Series series) {
    // Written as a negated comparison so that NaN, for which every comparison is false, is turned
    // away too.
    if (!(value > 0) || !std::isfinite(value)) {
        return NAN;
    }
    // The 2 makes up for the three-digit tables: 2.2e-8 has a logarithm of about -7.66, floored to
    // -8, so the decade is -10 and 220 / 10^10 is the value again.
    const int decade = int(std::floor(std::log10(value))) - 2;
    // The decade's values, and the next decade's, which may hold a nearer one: one rising row,
    // each worked out as scaledValue works it out, with the power of ten found once a decade.
    const std::span<const int> digits = seriesValues(series);
    const std::size_t count = digits.size();
    const double powers[] = {std::pow(10.0, std::abs(decade)),
                             std::pow(10.0, std::abs(decade + 1))};
    const auto candidate = [&](std::size_t k) {
        // The shift is 0 for the value's own decade and 1 for the next. In E24, 9.6 has decade -2,
        // so index 23 is 910 / 100 = 9.1 and index 24 is 100 / 10 = 10, which is the nearer.
        const std::size_t shift = k / count;
        const double digit = digits[k % count];
        return decade + int(shift) >= 0 ? digit * powers[shift] : digit / powers[shift];
    };
    // The nearest lie beside the first value not below `value`; their logarithms are compared
    // in the row's order, the first of equals kept, so the choice is that of the whole row.
    std::size_t low = 0;
    // One past the last candidate, which is where the search ends if all of them are below the
    // value.
    std::size_t high = 2 * count;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (candidate(middle) < value) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    double best = 0;
    double bestDistance = INFINITY;
    // The window is clipped at both ends of the row, as the search can end at index 0 or past the
    // last candidate.
    for (std::size_t k = low < 2 ? 0 : low - 2; k < std::min(low + 2, 2 * count); ++k) {
        // The distance is one of ratios: 2.3 lies midway between 2.2 and 2.4, but 2.4 / 2.3 is
        // smaller than 2.3 / 2.2, so E24 gives 2.4.
        const double distance = std::fabs(std::log(candidate(k) / value));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate(k);
        }
    }
    return best;
}

} // namespace calc
