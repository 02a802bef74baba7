// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/crossover_design.hpp"
#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

namespace {

using calc::Alignment;
using calc::Box;
using calc::DoublePart;
using calc::Section;
using calc::Series;

calc::Quantities computed(const char* f, const char* r, const char* c, Alignment alignment) {
    return calc::calculate({f, r, c}, alignment).value();
}

calc::Result<std::vector<calc::CrossoverBuild>>
attempt(const calc::Quantities& target, std::optional<Box> computedPart, Series series,
        Alignment alignment, std::optional<calc::Tolerances> tolerances = {}) {
    return calc::designCrossovers(
        {target, computedPart, {series, series}, alignment, tolerances, 5});
}

std::vector<calc::CrossoverBuild> design(const calc::Quantities& target, Box computedPart,
                                         Series series, Alignment alignment,
                                         std::optional<calc::Tolerances> tolerances = {}) {
    const auto builds = attempt(target, computedPart, series, alignment, tolerances);
    EXPECT_TRUE(builds.ok());
    return builds.ok() ? builds.value() : std::vector<calc::CrossoverBuild>{};
}

TEST(Design, TheBestBuildAtOneKilohertzSumsFlatAndCrossesWithinTheExactPairsError) {
    // 12 nF with the nearest 22 nF for 2C is nearer in f0 (-2.05 %) but crosses -6 dB at
    // 936.06 Hz (-6.39 %) and leaves a ripple in the sum; C || C crosses at 937.83 Hz.
    const auto builds = design(computed("1000", "10", "", Alignment::TwentyFourDb),
                               Box::Capacitance, Series::E12, Alignment::TwentyFourDb);
    ASSERT_EQ(builds.size(), 5u);
    EXPECT_LE(builds[0].sumRippleDb, 0.1);
    EXPECT_GE(builds[0].crossingErrorPercent, -6.22);
    EXPECT_EQ(builds[0].farads, 12e-9);
    EXPECT_NEAR(builds[0].lowMinus6Hz, 937.83, 0.005);
    EXPECT_EQ(builds[0].ohms, 10000) << "the typed resistance stays as typed";
}

TEST(Design, FlatSumsComeFirstThenTheSmallerCrossingError) {
    for (const char* hertz : {"192", "281.8", "1023", "4321"}) {
        const auto builds = design(computed(hertz, "10", "", Alignment::TwentyFourDb),
                                   Box::Capacitance, Series::E24, Alignment::TwentyFourDb);
        for (std::size_t i = 1; i < builds.size(); ++i) {
            const auto& a = builds[i - 1];
            const auto& b = builds[i];
            const bool aFlat = a.sumRippleDb <= calc::flatSumDb;
            const bool bFlat = b.sumRippleDb <= calc::flatSumDb;
            EXPECT_TRUE(aFlat >= bFlat) << hertz << " Hz, build " << i;
            if (aFlat == bFlat) {
                EXPECT_LE(std::fabs(a.crossingErrorPercent), std::fabs(b.crossingErrorPercent))
                    << hertz << " Hz, build " << i;
            }
        }
    }
}

TEST(Design, AtEqualCrossingErrorTheFlatterSumComesFirst) {
    // At 192 Hz with E24 two builds share the high pass's crossing, +4.668 %: 56 nF with the
    // nearest 110 nF for 2C (0.08 dB of ripple) and 56 nF with C || C (none).
    const auto builds = design(computed("192", "10", "", Alignment::TwentyFourDb), Box::Capacitance,
                               Series::E24, Alignment::TwentyFourDb);
    ASSERT_GE(builds.size(), 2u);
    EXPECT_EQ(builds[0].doubleC, (calc::DoubledPart{112e-9, DoublePart::Pair}));
    EXPECT_LT(builds[0].sumRippleDb, 1e-6);
    EXPECT_EQ(builds[1].crossingErrorPercent, builds[0].crossingErrorPercent);
}

TEST(Design, OffersTheFirstValueOfTheNextDecade) {
    // 1657.9 Hz with 10 kOhms at 12 dB/octave wants 9.6 nF: 10 nF, a decade up, is the best.
    const calc::Quantities target = computed("1657.9", "10", "", Alignment::TwelveDb);
    ASSERT_NEAR(target.capacitanceFarads, 9.6e-9, 0.001e-9);
    const auto builds = design(target, Box::Capacitance, Series::E12, Alignment::TwelveDb);
    ASSERT_FALSE(builds.empty());
    EXPECT_DOUBLE_EQ(builds[0].farads, 10e-9);
}

struct ListCase {
    const char* frequency;
    const char* resistance;
    const char* capacitance;
    Series series;
    Alignment alignment;
};

class Listed : public testing::TestWithParam<ListCase> {};

TEST_P(Listed, BuildsAreDistinctFiniteAndMadeAsTheyClaim) {
    const ListCase& c = GetParam();
    const calc::Quantities target = computed(c.frequency, c.resistance, c.capacitance, c.alignment);
    const Box part = std::string_view(c.resistance).empty() ? Box::Resistance : Box::Capacitance;
    const auto builds = design(target, part, c.series, c.alignment);
    ASSERT_EQ(builds.size(), 5u);
    // Builds with the same values are the same circuit, however their parts are named.
    std::set<std::tuple<double, double, double, double>> seen;
    for (const calc::CrossoverBuild& b : builds) {
        const bool twelve = c.alignment == Alignment::TwelveDb;
        ASSERT_EQ(b.doubleC.has_value(), !twelve);
        ASSERT_EQ(b.doubleR.has_value(), !twelve);
        ASSERT_EQ(b.qLow.size(), twelve ? 1u : 2u);
        const double twoC = b.doubleC ? b.doubleC->value : 0;
        const double twoR = b.doubleR ? b.doubleR->value : 0;
        EXPECT_TRUE(seen.insert({b.ohms, b.farads, twoC, twoR}).second)
            << "a build listed twice: " << b.ohms << " ohms, " << b.farads << " F";
        // The typed part stays; a pair is exactly twice its part.
        if (part == Box::Capacitance) {
            EXPECT_EQ(b.ohms, target.resistanceOhms);
        } else {
            EXPECT_EQ(b.farads, target.capacitanceFarads);
        }
        if (b.doubleC && b.doubleC->madeAs == DoublePart::Pair) {
            EXPECT_EQ(b.doubleC->value, 2 * b.farads);
            EXPECT_NEAR(b.qLow[0], std::sqrt(0.5), 1e-12);
        }
        if (b.doubleR && b.doubleR->madeAs == DoublePart::Pair) {
            EXPECT_EQ(b.doubleR->value, 2 * b.ohms);
        }
        if (b.doubleC && b.doubleC->madeAs == DoublePart::Nearest) {
            EXPECT_EQ(b.doubleC->value, calc::nearestInSeries(2 * b.farads, c.series));
        }
        for (const double v : {b.lowMinus6Hz, b.highMinus6Hz, b.sumRippleDb}) {
            EXPECT_TRUE(std::isfinite(v));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Listed,
    testing::Values(ListCase{"1000", "10", "", Series::E12, Alignment::TwentyFourDb},
                    ListCase{"1000", "10", "", Series::E6, Alignment::TwelveDb},
                    ListCase{"98", "", "100", Series::E24, Alignment::TwentyFourDb},
                    ListCase{"2500", "", "4.7", Series::E192, Alignment::TwentyFourDb},
                    ListCase{"80", "22", "", Series::E48, Alignment::TwelveDb}),
    [](const testing::TestParamInfo<ListCase>& info) {
        const ListCase& c = info.param;
        return support::testName(info.index,
                                 {support::entriesWords(c.frequency, c.resistance, c.capacitance),
                                  calc::seriesName(c.series), support::alignmentName(c.alignment)});
    });

TEST(Design, BothPartsTypedBuildNothing) {
    const auto builds = attempt(computed("", "10", "10", Alignment::TwentyFourDb), std::nullopt,
                                Series::E24, Alignment::TwentyFourDb);
    ASSERT_TRUE(builds.ok());
    EXPECT_TRUE(builds.value().empty());
}

TEST(Design, APartNotAboveZeroIsRefusedNamingTheTypedPart) {
    const auto negative = attempt(computed("1000", "-10", "", Alignment::TwelveDb),
                                  Box::Capacitance, Series::E24, Alignment::TwelveDb);
    ASSERT_FALSE(negative.ok());
    EXPECT_EQ(negative.failure(),
              (calc::Failure{calc::FailureKind::NotBuildable, Box::Resistance}));
    EXPECT_EQ(calc::message(negative.failure()),
              "The resistance must be above 0 to build a crossover.");
    const auto exact = calc::exactCrossover(computed("1000", "", "-4.7", Alignment::TwelveDb),
                                            Alignment::TwelveDb);
    ASSERT_FALSE(exact.ok());
    EXPECT_EQ(exact.failure().box, Box::Resistance) << "the computed R is the first below 0";
}

TEST(Design, HugeAndTinyPartsGiveFiniteAnswers) {
    // 1e152 kOhms: the four-fold product of the parts would overflow.
    for (const char* ohms : {"1e152", "1e-150"}) {
        const auto builds = design(computed("1000", ohms, "", Alignment::TwentyFourDb),
                                   Box::Capacitance, Series::E24, Alignment::TwentyFourDb);
        ASSERT_EQ(builds.size(), 5u) << ohms;
        EXPECT_NEAR(builds[0].qLow[0], std::sqrt(0.5), 0.05) << ohms;
        EXPECT_LT(std::fabs(builds[0].crossingErrorPercent), 5) << ohms;
    }
}

TEST(MinusSix, MatchesTheClosedFormForEqualStages) {
    // Two equal stages of natural frequency f0 and quality Q are half down where
    // (1 - u)^2 + u/Q^2 = 2, u = (f/f0)^2; a high pass mirrors it at f0^2 / f.
    const std::vector<calc::Stage> low(2, calc::Stage{1e4, 1e4, 22e-9, 12e-9});
    const double f0 = calc::naturalFrequency(low[0]);
    const double q = calc::quality(low[0], Section::LowPass);
    const double b = 1 / (q * q) - 2;
    const double u = (-b + std::sqrt(b * b + 4)) / 2;
    EXPECT_NEAR(calc::minus6Hertz(low, Section::LowPass), f0 * std::sqrt(u), 1e-9);
    EXPECT_NEAR(calc::minus6Hertz(low, Section::LowPass), 936.06, 0.005);
    const std::vector<calc::Stage> high(2, calc::Stage{1e4, 2.2e4, 12e-9, 12e-9});
    const double h0 = calc::naturalFrequency(high[0]);
    const double qh = calc::quality(high[0], Section::HighPass);
    const double bh = 1 / (qh * qh) - 2;
    const double uh = (-bh + std::sqrt(bh * bh + 4)) / 2;
    EXPECT_NEAR(calc::minus6Hertz(high, Section::HighPass), h0 / std::sqrt(uh), 1e-9);
    // And of unequal stages, against the response itself.
    const std::vector<calc::Stage> mixed{{1e4, 1.1e4, 20e-9, 12e-9}, {9e3, 1e4, 26e-9, 11e-9}};
    const double f = calc::minus6Hertz(mixed, Section::LowPass);
    EXPECT_NEAR(std::abs(calc::response(mixed, Section::LowPass, f)), 0.5, 1e-12);
}

TEST(Ripple, MatchesADenseSweepOfTheSum) {
    // The 281.8 Hz builds that the section ranking chose: 39 nF with 82 nF, and 22 kOhms.
    const calc::Crossover crossover{
        calc::stages(1e4, 39e-9, 82e-9, Alignment::TwentyFourDb, Section::LowPass),
        calc::stages(1e4, 39e-9, 22e3, Alignment::TwentyFourDb, Section::HighPass)};
    double highest = -1e9;
    double lowest = 1e9;
    for (int i = 0; i <= 200000; ++i) {
        const double f = 28.18 * std::pow(100.0, i / 200000.0);
        const double db =
            20 * std::log10(std::abs(calc::response(crossover.lowPass, Section::LowPass, f) +
                                     calc::response(crossover.highPass, Section::HighPass, f)));
        highest = std::max(highest, db);
        lowest = std::min(lowest, db);
    }
    const double ripple = calc::sumRippleDb(crossover, Alignment::TwentyFourDb, 281.8);
    EXPECT_NEAR(ripple, highest - lowest, 1e-4);
    EXPECT_GT(ripple, 0.5);
}

TEST(Ripple, ExactCrossoversSumFlatAtBothAlignments) {
    for (const Alignment alignment : {Alignment::TwelveDb, Alignment::TwentyFourDb}) {
        const auto build = calc::exactCrossover(computed("1000", "10", "", alignment), alignment);
        ASSERT_TRUE(build.ok());
        EXPECT_LT(build.value().sumRippleDb, 1e-9);
        EXPECT_NEAR(build.value().lowMinus6Hz, 1000, 1e-3);
        EXPECT_NEAR(build.value().highMinus6Hz, 1000, 1e-3);
    }
    // Not inverted, the 12 dB/octave high pass would cancel the low pass at the crossover.
    const auto twelve =
        calc::exactCrossover(computed("1000", "10", "", Alignment::TwelveDb), Alignment::TwelveDb);
    const calc::Crossover crossover = calc::crossoverOf(twelve.value(), Alignment::TwelveDb);
    EXPECT_GT(calc::sumRippleDb(crossover, Alignment::TwentyFourDb, 1000), 20);
}

TEST(Tolerance, TheSpreadIsReproducibleAndGrowsWithTheTolerance) {
    const calc::Quantities target = computed("1000", "10", "", Alignment::TwentyFourDb);
    const auto tight = design(target, Box::Capacitance, Series::E24, Alignment::TwentyFourDb,
                              calc::Tolerances{1, 1});
    const auto again = design(target, Box::Capacitance, Series::E24, Alignment::TwentyFourDb,
                              calc::Tolerances{1, 1});
    const auto loose = design(target, Box::Capacitance, Series::E24, Alignment::TwentyFourDb,
                              calc::Tolerances{1, 5});
    ASSERT_FALSE(tight.empty());
    ASSERT_TRUE(tight[0].spread && again[0].spread && loose[0].spread);
    const calc::Spread& t = *tight[0].spread;
    EXPECT_EQ(t.lowMinus6Hz.p5, again[0].spread->lowMinus6Hz.p5);
    EXPECT_EQ(t.sumRippleDb.p95, again[0].spread->sumRippleDb.p95);
    for (const calc::Percentiles& p : {t.lowMinus6Hz, t.highMinus6Hz, t.sumRippleDb}) {
        EXPECT_LE(p.p5, p.p50);
        EXPECT_LE(p.p50, p.p95);
    }
    // The median stays near the nominal crossing; 5 % capacitors spread it wider than 1 %.
    EXPECT_NEAR(t.lowMinus6Hz.p50, tight[0].lowMinus6Hz, 0.005 * tight[0].lowMinus6Hz);
    const calc::Spread& l = *loose[0].spread;
    EXPECT_GT(l.lowMinus6Hz.p95 - l.lowMinus6Hz.p5, 2 * (t.lowMinus6Hz.p95 - t.lowMinus6Hz.p5));
    EXPECT_GT(l.sumRippleDb.p95, t.sumRippleDb.p95);
    // Within 1 % parts each -6 dB point stays within about 1 % of the nominal.
    EXPECT_GT(t.lowMinus6Hz.p5, 0.98 * tight[0].lowMinus6Hz);
    EXPECT_LT(t.lowMinus6Hz.p95, 1.02 * tight[0].lowMinus6Hz);
}

TEST(Tolerance, NoToleranceIsNoSpread) {
    const calc::Quantities target = computed("1000", "10", "", Alignment::TwelveDb);
    const auto none = design(target, Box::Capacitance, Series::E24, Alignment::TwelveDb);
    const auto zero =
        design(target, Box::Capacitance, Series::E24, Alignment::TwelveDb, calc::Tolerances{0, 0});
    ASSERT_FALSE(none.empty());
    EXPECT_FALSE(none[0].spread);
    ASSERT_TRUE(zero[0].spread);
    EXPECT_NEAR(zero[0].spread->lowMinus6Hz.p5, zero[0].lowMinus6Hz, 1e-9);
    EXPECT_NEAR(zero[0].spread->highMinus6Hz.p95, zero[0].highMinus6Hz, 1e-9);
}

} // namespace
