// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover.hpp"

#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace {

using calc::Alignment;

// The comparison is on raw bits, because these constants are deliberately not the doubles nearest
// to pi and root two. The stored pi lies about 4.1e-10 above std::numbers::pi and the stored root
// about 3.7e-10 below std::numbers::sqrt2, so swapping in the library constants fails here and
// moves the exact results below.
TEST(StoredConstants, HaveTheirBitPatterns) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(calc::storedPi), 0x400921FB54524550u);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(calc::storedRootOfTwo), 0x3FF6A09E6665983Eu);
}

// The three entries are the texts for frequency, resistance and capacitance, in that order. A
// single space counts as filled, so a caller cannot use this count to tell whether an entry holds
// a number.
TEST(FilledEntryCount, CountsAnyCharacterABlankIncluded) {
    EXPECT_EQ(calc::filledEntryCount({"", "", ""}), 0);
    EXPECT_EQ(calc::filledEntryCount({" ", "", ""}), 1);
    EXPECT_EQ(calc::filledEntryCount({"1000", "", " "}), 2);
    EXPECT_EQ(calc::filledEntryCount({"1000", "10", " "}), 3);
}

// The computed quantities of the worked examples, bit for bit.
struct ExactCase {
    // Texts as typed, in Hz, kOhms and nF; the blank one is the quantity to compute.
    calc::Entries entries;
    Alignment alignment;
    // In base units: hertz, ohms, farads. The entries "2.2" and "4.7" are thus expected back as
    // 2200 and 4.7e-9.
    calc::Quantities expected;
};

class ExactQuantities : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactQuantities, AreBitForBit) {
    const ExactCase& example = GetParam();
    const auto result = calc::calculate(example.entries, example.alignment);
    // Stops the test before value() is read from a failed result, and prints the reason.
    ASSERT_TRUE(result.ok()) << calc::message(result.failure());
    const calc::Quantities& got = result.value();
    // Bits are compared because a change in the order of operations may move just the last one,
    // which EXPECT_DOUBLE_EQ would let pass.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got.frequencyHz),
              std::bit_cast<std::uint64_t>(example.expected.frequencyHz));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got.resistanceOhms),
              std::bit_cast<std::uint64_t>(example.expected.resistanceOhms));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got.capacitanceFarads),
              std::bit_cast<std::uint64_t>(example.expected.capacitanceFarads));
}

// A worked row: 1000 Hz and 10 kOhms at 24 dB/octave give 1 / (2 pi sqrt 2 x 1000 x 10000), about
// 11.25 nF. At 48 dB/octave the factor sqrt 2 is absent and the same entries give about 15.92 nF.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ExactQuantities,
    testing::Values(
        // capacitance path
        ExactCase{
            {"1000", "10", ""}, Alignment::TwentyFourDb, {1000.0, 10000.0, 1.1253953953463361e-8}},
        // resistance path
        ExactCase{{"1000", "", "10"}, Alignment::TwentyFourDb, {1000.0, 11253.95395346336, 1e-8}},
        // frequency path, both alignments (the 24 dB/octave one multiplies C before R)
        ExactCase{{"", "10", "10"}, Alignment::TwelveDb, {1591.5494307111403, 10000.0, 1e-8}},
        ExactCase{
            {"", "2.2", "4.7"}, Alignment::TwentyFourDb, {10883.901308958762, 2200.0, 4.7e-9}},
        // 48 dB/octave: R and C set f0 as at 12, R before C
        ExactCase{
            {"1000", "10", ""}, Alignment::FortyEightDb, {1000.0, 10000.0, 1.5915494307111402e-8}},
        ExactCase{
            {"", "2.2", "4.7"}, Alignment::FortyEightDb, {15392.160838599035, 2200.0, 4.7e-9}}),
    [](const testing::TestParamInfo<ExactCase>& info) {
        const calc::Entries& e = info.param.entries;
        // GoogleTest needs names that are unique within the suite and made of letters, digits and
        // underscores, so entries such as "2.2" cannot be used raw. The index tells apart cases
        // whose words would be alike.
        return support::testName(info.index,
                                 {support::entriesWords(e.frequency, e.resistance, e.capacitance),
                                  support::alignmentName(info.param.alignment)});
    });

// Which quantity each pair of filled boxes computes, at both alignments.
struct PathCase {
    calc::Entries entries;
    // Zero can serve as the marker because no row gives a zero quantity.
    double frequency;   // 0 where computed
    double resistance;  // ohms, 0 where computed
    double capacitance; // farads, 0 where computed
};

class Paths : public testing::TestWithParam<std::tuple<PathCase, Alignment>> {};

TEST_P(Paths, KeepTheGivenValuesAndComputeTheMissingOne) {
    const auto& [path, alignment] = GetParam();
    const auto result = calc::calculate(path.entries, alignment);
    ASSERT_TRUE(result.ok()) << calc::message(result.failure());
    const calc::Quantities& got = result.value();
    // Covers the two alignments instantiated below. Any other would fall into the sqrt 2 branch,
    // so a 48 dB/octave row needs a factor of its own.
    const double k = alignment == Alignment::TwelveDb ? 2 * std::numbers::pi
                                                      : 2 * std::numbers::pi * std::numbers::sqrt2;
    // Against the textbook formula with full-precision constants: near, never exact.
    const double f =
        path.frequency != 0 ? path.frequency : 1 / (k * path.resistance * path.capacitance);
    // The order f, r, c matters: each line may use the ones before it. For 80 Hz and 220 nF at 12
    // dB/octave, r becomes 1 / (2 pi x 80 x 220e-9), about 9043 ohms.
    const double r = path.resistance != 0 ? path.resistance : 1 / (k * f * path.capacitance);
    const double c = path.capacitance != 0 ? path.capacitance : 1 / (k * f * r);
    // The relative tolerance of 1e-8 leaves room for the stored constants, which are off by a few
    // parts in 1e10.
    EXPECT_NEAR(got.frequencyHz, f, f * 1e-8);
    EXPECT_NEAR(got.resistanceOhms, r, r * 1e-8);
    EXPECT_NEAR(got.capacitanceFarads, c, c * 1e-8);
    // A given quantity must come back exactly, not just near: the conversion from "4.7" kOhms has
    // to land on the very double 4700.
    if (path.frequency != 0) {
        EXPECT_EQ(got.frequencyHz, path.frequency);
    }
    if (path.resistance != 0) {
        EXPECT_EQ(got.resistanceOhms, path.resistance);
    }
    if (path.capacitance != 0) {
        EXPECT_EQ(got.capacitanceFarads, path.capacitance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllPairs, Paths,
    testing::Combine(testing::Values(PathCase{{"2500", "4.7", ""}, 2500, 4700, 0},
                                     PathCase{{"80", "", "220"}, 80, 0, 220e-9},
                                     PathCase{{"", "33", "15"}, 0, 33000, 15e-9}),
                     testing::Values(Alignment::TwelveDb, Alignment::TwentyFourDb)),
    [](const testing::TestParamInfo<std::tuple<PathCase, Alignment>>& info) {
        const calc::Entries& e = std::get<0>(info.param).entries;
        return support::testName(info.index,
                                 {support::entriesWords(e.frequency, e.resistance, e.capacitance),
                                  support::alignmentName(std::get<1>(info.param))});
    });

// Neighbouring doubles of one sign have bit patterns that differ by one, so the difference of the
// patterns counts the steps between them. Both arguments must be finite and of the same sign;
// across zero the count means nothing.
std::int64_t ulpsApart(double a, double b) {
    return std::llabs(std::bit_cast<std::int64_t>(a) - std::bit_cast<std::int64_t>(b));
}

// On the same entries the 24 dB/octave quantity is the 12 dB/octave one divided by the stored
// root of two, within rounding of the different operation order.
enum class Computed { Frequency, Resistance, Capacitance };

struct RelationCase {
    calc::Entries entries;
    // Must name the blank entry. A given quantity is the same at both alignments and would fail
    // the division by root two.
    Computed computed;
};

double computedValue(const calc::Quantities& quantities, Computed computed) {
    switch (computed) {
    case Computed::Frequency:
        return quantities.frequencyHz;
    case Computed::Resistance:
        return quantities.resistanceOhms;
    case Computed::Capacitance:
        return quantities.capacitanceFarads;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

class TwentyFourToTwelve : public testing::TestWithParam<RelationCase> {};

TEST_P(TwentyFourToTwelve, DiffersByTheStoredRootOfTwo) {
    const auto twelve = calc::calculate(GetParam().entries, Alignment::TwelveDb);
    const auto twentyFour = calc::calculate(GetParam().entries, Alignment::TwentyFourDb);
    ASSERT_TRUE(twelve.ok() && twentyFour.ok());
    const double value12 = computedValue(twelve.value(), GetParam().computed);
    const double value24 = computedValue(twentyFour.value(), GetParam().computed);
    // Four steps allow for rounding in a different order. The divisor has to be the stored root:
    // std::numbers::sqrt2 would put the two more than a million steps apart.
    EXPECT_LE(ulpsApart(value24, value12 / calc::storedRootOfTwo), 4);
    // Catches a pair of zeros, which the check above would accept, since zero divided by the root
    // is still zero.
    EXPECT_NE(value24, value12);
}

// The row with -1.5 kOhms expects a negative entry to be accepted. Both frequencies are then
// negative, so ulpsApart still compares numbers of one sign.
INSTANTIATE_TEST_SUITE_P(Pairs, TwentyFourToTwelve,
                         testing::Values(RelationCase{{"1000", "10", ""}, Computed::Capacitance},
                                         RelationCase{{"3150", "6.8", ""}, Computed::Capacitance},
                                         RelationCase{{"1000", "", "10"}, Computed::Resistance},
                                         RelationCase{{"45", "", "470"}, Computed::Resistance},
                                         RelationCase{{"", "10", "10"}, Computed::Frequency},
                                         RelationCase{{"", "2.2", "4.7"}, Computed::Frequency},
                                         RelationCase{{"", "-1.5", "33"}, Computed::Frequency}),
                         [](const testing::TestParamInfo<RelationCase>& info) {
                             const calc::Entries& e = info.param.entries;
                             return support::testName(
                                 info.index,
                                 {support::entriesWords(e.frequency, e.resistance, e.capacitance)});
                         });

} // namespace
