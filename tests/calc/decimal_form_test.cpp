// SPDX-License-Identifier: GPL-3.0-or-later
// The 15-digit decimal form against the exact digits of the double's whole binary value.
#include "calc/decimal_form.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// Compares calc::decimalForm with std::to_chars over random, halfway and extreme doubles.
// exactDigits and digitsOf bring the two results to the same scientific text, and expectExact
// compares them, so the tests differ just in how they choose magnitudes. These must be finite and
// not negative, because digitsOf writes no sign.
std::string exactDigits(double magnitude) {
    char buffer[32];
    // The precision counts digits after the point, hence one less than significantDigits. to_chars
    // writes no terminator, so the length has to come from the returned pointer.
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::scientific, calc::significantDigits - 1)
                          .ptr;
    return std::string(buffer, std::size_t(end - buffer));
}

std::string digitsOf(const calc::DecimalForm& form) {
    std::string text(1, form.digits[0]);
    text += '.';
    text.append(form.digits.data() + 1, calc::significantDigits - 1);
    char exponent[8];
    const int power = std::abs(form.exponent);
    text += form.exponent < 0 ? "e-" : "e+";
    const char* end = std::to_chars(exponent, exponent + sizeof exponent, power).ptr;
    // to_chars gives an exponent at least two digits, so 5 must become "e+05" for the texts to
    // match.
    if (power < 10) {
        text += '0';
    }
    text.append(exponent, std::size_t(end - exponent));
    return text;
}

void expectExact(double magnitude) {
    EXPECT_EQ(digitsOf(calc::decimalForm(magnitude)), exactDigits(magnitude))
        << std::bit_cast<std::uint64_t>(magnitude);
}

TEST(DecimalForm, MatchesTheExactDigitsForAnyDouble) {
    std::mt19937_64 random(20070530);
    // The upper bound is the bit pattern of the largest finite double, which keeps out infinities,
    // NaN and negative values. Drawing bits rather than values spreads the tests over the
    // exponents, subnormals included.
    std::uniform_int_distribution<std::uint64_t> bits(0, 0x7fefffffffffffff);
    for (int i = 0; i < 200'000; ++i) {
        expectExact(std::bit_cast<double>(bits(random)));
    }
}

TEST(DecimalForm, MatchesTheExactDigitsForValuesACalculationGives) {
    std::mt19937_64 random(1591);
    std::uniform_real_distribution<double> digits(1, 10);
    std::uniform_int_distribution<int> power(-15, 15);
    for (int i = 0; i < 200'000; ++i) {
        expectExact(digits(random) * std::pow(10.0, power(random)));
    }
}

// Numbers written with 16 digits ending in 5 are the halfway points between two 15-digit
// numbers; their doubles lie a little above or below, and must round the way they lie.
TEST(DecimalForm, RoundsHalfwayTextsTheWayTheirDoublesLie) {
    std::mt19937_64 random(4700);
    std::uniform_int_distribution<std::uint64_t> fifteen(100'000'000'000'000, 999'999'999'999'999);
    std::uniform_int_distribution<int> power(-30, 30);
    for (int i = 0; i < 100'000; ++i) {
        // 123456789012345 and power -3 give "1234567890123455e-3". At power 0, values below 2^53
        // are stored exactly and are true ties, so the tie rule must match as well; their
        // neighbours on either side then round apart.
        const std::string text =
            std::to_string(fifteen(random)) + "5e" + std::to_string(power(random));
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        expectExact(value);
        expectExact(std::nextafter(value, 0.0));
        expectExact(std::nextafter(value, 1e308));
    }
}

TEST(DecimalForm, MatchesTheExactDigitsAtTheEdgesOfTheRange) {
    // 999999999999999.5 is an exact tie that rounds to the even digit, so the carry runs through
    // the nines and raises the exponent from 14 to 15.
    const double edges[] = {0.0,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(),
                            std::nextafter(std::numeric_limits<double>::min(), 0.0),
                            std::numeric_limits<double>::max(),
                            9.999999999999995,
                            9.9999999999999947,
                            999999999999999.5,
                            0.5,
                            1.0};
    for (const double edge : edges) {
        expectExact(edge);
    }
}

} // namespace
