// SPDX-License-Identifier: GPL-3.0-or-later
// Round trips over a seeded random table of realistic values: what one path computes, the
// other paths give back within a few units in the last place.
#include "calc/crossover.hpp"

#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using calc::Alignment;

// Each case draws a section, writes its values as exact text and calls calculate with one box
// empty to get the missing quantity. That result goes back in as text with the frequency box
// empty, and the frequency must match the one drawn. The last test instead compares the two
// alignments on the same entries. Each test builds its own generator from this seed plus 0, 1 or
// 2, so the tests draw different values, need no order and repeat their cases from run to run.
constexpr std::uint64_t seed = 20071230;
constexpr int cases = 2000;
// Near 1000 Hz one unit is about 1.1e-13, so four allow an error of roughly 4.5e-13 Hz.
constexpr std::int64_t fewUlps = 4;

// Neighbouring doubles of the same sign have bit patterns that differ by 1 as integers, so the
// difference counts the steps between them. Both values must be finite and of the same sign, as
// the positive quantities here are.
std::int64_t ulpsApart(double a, double b) {
    return std::llabs(std::bit_cast<std::int64_t>(a) - std::bit_cast<std::int64_t>(b));
}

// The shortest text that reads back as exactly `value`.
std::string exactText(double value) {
    char buffer[64];
    // The shortest form of a double takes at most 24 characters, so the buffer suffices. to_chars
    // writes no terminating null, which is why the string is built from the end pointer.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

// Uniform in the logarithm, so each decade is equally likely. A plain uniform draw from 10 to
// 50000 would put only about 2 % of the values below 1000. The lower bound must be above 0.
double logUniform(std::mt19937_64& random, double low, double high) {
    return std::exp(std::uniform_real_distribution<double>(std::log(low), std::log(high))(random));
}

// Holds values in the units of the entry boxes, whereas calc::Quantities uses ohms and farads.
struct Section {
    double hertz;
    double kiloOhms;
    double nanoFarads;
};

class RoundTrips : public testing::TestWithParam<Alignment> {
protected:
    // Audio crossovers: 10 Hz to 50 kHz, 100 ohms to 1 megohm, 100 pF to 10 uF.
    static Section randomSection(std::mt19937_64& random) {
        // A braced list is evaluated from left to right, so the order of the three draws is fixed;
        // function arguments would not promise that.
        return {logUniform(random, 10, 50'000), logUniform(random, 0.1, 1000),
                logUniform(random, 0.1, 10'000)};
    }

    // An empty string marks the quantity to compute.
    static calc::Quantities calculated(const std::string& f, const std::string& r,
                                       const std::string& c) {
        const auto result = calc::calculate({f, r, c}, GetParam());
        EXPECT_TRUE(result.ok()) << f << " / " << r << " / " << c;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed result is
        // recorded above and replaced here by empty quantities.
        return result.ok() ? result.value() : calc::Quantities{};
    }
};

TEST_P(RoundTrips, CapacitanceThenFrequencyGivesTheFrequencyBack) {
    std::mt19937_64 random(seed);
    for (int i = 0; i < cases; ++i) {
        const Section section = randomSection(random);
        const std::string f = exactText(section.hertz);
        const std::string r = exactText(section.kiloOhms);
        const double farads = calculated(f, r, "").capacitanceFarads;
        // Farads become nF for the entry box; this scaling and the reading back each may round,
        // which the allowance has to cover.
        const double back = calculated("", r, exactText(farads * 1e9)).frequencyHz;
        // An assertion ends the test at the first bad case instead of reporting up to 2000.
        ASSERT_LE(ulpsApart(back, section.hertz), fewUlps) << f << " Hz, " << r << " kOhms";
    }
}

TEST_P(RoundTrips, ResistanceThenFrequencyGivesTheFrequencyBack) {
    std::mt19937_64 random(seed + 1);
    for (int i = 0; i < cases; ++i) {
        const Section section = randomSection(random);
        const std::string f = exactText(section.hertz);
        const std::string c = exactText(section.nanoFarads);
        const double ohms = calculated(f, "", c).resistanceOhms;
        const double back = calculated("", exactText(ohms / 1000), c).frequencyHz;
        ASSERT_LE(ulpsApart(back, section.hertz), fewUlps) << f << " Hz, " << c << " nF";
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, RoundTrips,
                         testing::Values(Alignment::TwelveDb, Alignment::TwentyFourDb),
                         [](const testing::TestParamInfo<Alignment>& info) {
                             return support::testName(info.index,
                                                      {support::alignmentName(info.param)});
                         });

TEST(RandomSections, TwentyFourIsTwelveOverTheStoredRootOfTwo) {
    std::mt19937_64 random(seed + 2);
    for (int i = 0; i < cases; ++i) {
        const std::string f = exactText(logUniform(random, 10, 50'000));
        const std::string r = exactText(logUniform(random, 0.1, 1000));
        const std::string c = exactText(logUniform(random, 0.1, 10'000));
        // Each set leaves a different box empty, so each of the three quantities is computed once
        // per draw.
        const calc::Entries pairs[] = {{f, r, ""}, {f, "", c}, {"", r, c}};
        for (const calc::Entries& entries : pairs) {
            const auto twelve = calc::calculate(entries, Alignment::TwelveDb);
            const auto twentyFour = calc::calculate(entries, Alignment::TwentyFourDb);
            ASSERT_TRUE(twelve.ok() && twentyFour.ok());
            const auto& [f12, r12, c12] = twelve.value();
            const auto& [f24, r24, c24] = twentyFour.value();
            // Only the computed quantity differs; the given two are read alike.
            const double computed12 = entries.frequency.empty()    ? f12
                                      : entries.resistance.empty() ? r12
                                                                   : c12;
            const double computed24 = entries.frequency.empty()    ? f24
                                      : entries.resistance.empty() ? r24
                                                                   : c24;
            // The root of two stands in the denominator whichever quantity is computed, so one
            // division fits all three. Using the calculation's own constant keeps its stored
            // digits out of the comparison.
            ASSERT_LE(ulpsApart(computed24, computed12 / calc::storedRootOfTwo), 4)
                << f << " / " << r << " / " << c;
        }
    }
}

} // namespace
