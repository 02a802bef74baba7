// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/build_metrics.hpp"
#include "calc/candidates.hpp"
#include "calc/crossover_design.hpp"
#include "calc/design_text.hpp"
#include "calc/request.hpp"
#include "calc/tolerance_spread.hpp"
#include "tests/support/design_request.hpp"
#include "tests/support/reference_response.hpp"
#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>

namespace {

using calc::Alignment;
using calc::Box;
using calc::DoublePart;
using calc::Section;
using calc::Series;

using support::request;

// Checks the ranked list of builds made from standard part values, the frequency and ripple
// figures behind it, and the random draws that show how part tolerances spread those figures.
// Typed entries become a request, designCrossovers ranks the builds, and the tests work the claims
// out again by another route: trying the candidates one by one, sweeping the sum densely, or
// asking a separate reference response. The spread tests start from a nominal design and draw its
// first build. They rely on the draws being one fixed sequence, so that runs and stretches cut
// from it can be compared bit for bit.
std::vector<std::string> noteTexts(const std::vector<calc::Note>& notes) {
    std::vector<std::string> texts;
    for (const calc::Note& note : notes) {
        texts.push_back(calc::noteText(note));
    }
    return texts;
}

// A refusal is recorded as a test failure but still returns a design, with no builds in it.
// Callers therefore have to check the size of the list before they index it.
calc::Design design(const calc::DesignRequest& r) {
    const auto ranked = calc::designCrossovers(r);
    EXPECT_TRUE(ranked.ok());
    return ranked.ok() ? ranked.value() : calc::Design{r, {}, {}, true};
}

// Ranked as the builds are listed: practical first, then flat, then the smaller |error|.
bool rankedBefore(const calc::CrossoverBuild& a, const calc::CrossoverBuild& b) {
    if (a.practical != b.practical) {
        return a.practical;
    }
    // Ripple counts only as within flatSumDb or beyond it. Two flat builds with different ripple
    // are ranked by their crossing error alone.
    const bool aFlat = a.sumRippleDb <= calc::flatSumDb;
    const bool bFlat = b.sumRippleDb <= calc::flatSumDb;
    if (aFlat != bFlat) {
        return aFlat;
    }
    // Strict, so of two builds with equal errors neither ranks before the other, and the checks
    // below accept them in either order.
    return std::fabs(a.crossingErrorPercent) < std::fabs(b.crossingErrorPercent);
}

struct BestCase {
    const char* frequency;
    const char* kiloohms;
    // Resistor series first, capacitor series second: {E24, E12} takes R from E24 and C from E12.
    calc::PartSeries series;
    double errorPercent; // build 1's, found by trying every candidate
};

class BestBuild : public testing::TestWithParam<BestCase> {};

TEST_P(BestBuild, IsPracticalFlatAndCrossesAsNearAsAnyCandidateAndTheTypedPartStaysShown) {
    const BestCase& c = GetParam();
    const calc::Design d = design(request(c.frequency, c.kiloohms, "", c.series));
    ASSERT_GE(d.builds.size(), 5u);
    const calc::CrossoverBuild& first = d.builds[0];
    EXPECT_TRUE(first.practical);
    EXPECT_LE(first.sumRippleDb, calc::flatSumDb);
    EXPECT_NEAR(first.crossingErrorPercent, c.errorPercent, 0.0005);
    // Stops short of the last row, which may be listed only because it keeps the typed part and so
    // need not follow the ranking.
    for (std::size_t i = 1; i + 1 < d.builds.size(); ++i) {
        EXPECT_FALSE(rankedBefore(d.builds[i], d.builds[i - 1])) << "build " << i + 1;
    }
    // Whole kilohms turn into ohms without rounding, so the exact comparison below holds.
    const double typedOhms = std::stod(c.kiloohms) * 1000;
    EXPECT_TRUE(std::any_of(d.builds.begin(), d.builds.end(), [&](const auto& b) {
        return b.keptTyped && b.ohms == typedOhms;
    })) << "a row keeps the typed R";
    // A sixth row appears only when none of the first five keeps the typed part, and its last note
    // says why it is there.
    if (d.builds.size() == 6) {
        EXPECT_TRUE(d.builds[5].keptTyped);
        ASSERT_FALSE(d.builds[5].notes.empty());
        EXPECT_EQ(calc::noteText(d.builds[5].notes.back()),
                  "keeps the typed " + std::string(c.kiloohms) + " kOhms");
        EXPECT_TRUE(std::none_of(d.builds.begin(), d.builds.end() - 1,
                                 [](const auto& b) { return b.keptTyped; }));
    }
    // Brute force: no candidate ranks before build 1.
    const calc::DesignRequest r = d.request;
    for (const calc::BuildParts& parts : calc::candidateBuilds(r)) {
        ASSERT_TRUE(parts.doubleC && parts.doubleR) << "24 dB/octave builds have 2C and 2R";
        const calc::Crossover crossover = calc::crossoverOf(parts, r.alignment);
        // Copied only to have a complete build. The three fields that rankedBefore reads are all
        // overwritten below, so nothing of build 1 enters the comparison.
        calc::CrossoverBuild other = first;
        // The practical limits, written out here apart from the designer's own: 1 to 200 kOhms and
        // 100 pF to 10 µF. A doubled part made as a pair consists of two parts already within
        // them, so its total is not limited: 2R of 300 kOhms passes as two of 150 kOhms but not as
        // one resistor.
        other.practical =
            parts.ohms >= 1e3 && parts.ohms <= 200e3 && parts.farads >= 100e-12 &&
            parts.farads <= 10e-6 &&
            (parts.doubleC->madeAs == DoublePart::Pair || parts.doubleC->value <= 10e-6) &&
            (parts.doubleR->madeAs == DoublePart::Pair || parts.doubleR->value <= 200e3);
        const double target = r.target.frequencyHz;
        const double low = calc::minus6Hertz(crossover.lowPass, Section::LowPass);
        const double high = calc::minus6Hertz(crossover.highPass, Section::HighPass);
        // The worse of the two sections counts: a low pass at 999 Hz and a high pass at 1002 Hz
        // miss 1000 Hz by 0.2 %.
        other.crossingErrorPercent =
            std::max(std::fabs(low - target), std::fabs(high - target)) / target * 100;
        other.sumRippleDb = calc::sumRippleDb(crossover, r.alignment, target);
        EXPECT_FALSE(rankedBefore(other, first)) << parts.ohms << " ohms, " << parts.farads << " F";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, BestBuild,
                         testing::Values(BestCase{"2500", "10", {Series::E24, Series::E12}, 0.035},
                                         BestCase{"1000", "10", {Series::E24, Series::E12}, 0.035},
                                         BestCase{"192", "22", {Series::E24, Series::E24}, 0.195}),
                         [](const testing::TestParamInfo<BestCase>& info) {
                             return support::testName(
                                 info.index, {support::entriesWords(info.param.frequency,
                                                                    info.param.kiloohms, "")});
                         });

// R × C is 45 µs, and 1 / (2π√2 × 45 µs) is 2500.88 Hz, 0.035 % above the target. That is the
// error the BestBuild table gives for these entries, though R is three times the typed value.
TEST(Design, AtTwoAndAHalfKilohertzThirtyKilohmsWithOneAndAHalfNanofarads) {
    const calc::Design d = design(request("2500", "10", "", {Series::E24, Series::E12}));
    ASSERT_FALSE(d.builds.empty());
    EXPECT_EQ(d.builds[0].ohms, 30e3);
    // 30e3 is exact in a double and 1.5 nF is not, so only the capacitor is allowed a rounding
    // difference.
    EXPECT_DOUBLE_EQ(d.builds[0].farads, 1.5e-9);
    EXPECT_TRUE(d.notes.empty()) << "10 kOhms is an E24 value";
    EXPECT_TRUE(d.typedStandard);
}

struct ListCase {
    const char* frequency;
    const char* resistance;
    const char* capacitance;
    // Used for resistors and capacitors alike, so the nearest 2C below can be looked up in the
    // same series.
    Series series;
    Alignment alignment;
};

class Listed : public testing::TestWithParam<ListCase> {};

TEST_P(Listed, BuildsAreDistinctFiniteAndMadeAsTheyClaim) {
    const ListCase& c = GetParam();
    const calc::Design d = design(
        request(c.frequency, c.resistance, c.capacitance, {c.series, c.series}, c.alignment));
    ASSERT_GE(d.builds.size(), 5u);
    // Builds are told apart by their part values, with 0 for a doubled part they lack. The same R
    // and C with 2C as 44 nF and as 43 nF are two different builds.
    std::set<std::tuple<double, double, double, double>> seen;
    for (const calc::CrossoverBuild& b : d.builds) {
        const bool twelve = c.alignment == Alignment::TwelveDb;
        // At 12 dB/octave a section is one stage without doubled parts; at 24 it is two stages and
        // needs both 2C and 2R.
        ASSERT_EQ(b.doubleC.has_value(), !twelve);
        ASSERT_EQ(b.doubleR.has_value(), !twelve);
        ASSERT_EQ(b.qLow.size(), twelve ? 1u : 2u);
        const double twoC = b.doubleC ? b.doubleC->value : 0;
        const double twoR = b.doubleR ? b.doubleR->value : 0;
        EXPECT_TRUE(seen.insert({b.ohms, b.farads, twoC, twoR}).second)
            << "a build listed twice: " << b.ohms << " ohms, " << b.farads << " F";
        if (b.doubleC && b.doubleC->madeAs == DoublePart::Pair) {
            // Doubling a double only changes its exponent, so a pair's value can be compared
            // exactly.
            EXPECT_EQ(b.doubleC->value, 2 * b.farads);
            // With equal resistors the low pass has Q = √(2C / C) / 2 = 0.7071, whatever R and C
            // are. Only a 2C that is not exactly twice C moves it.
            EXPECT_NEAR(b.qLow[0], std::sqrt(0.5), 1e-12);
        }
        if (b.doubleR && b.doubleR->madeAs == DoublePart::Pair) {
            EXPECT_EQ(b.doubleR->value, 2 * b.ohms);
        }
        if (b.doubleC && b.doubleC->madeAs == DoublePart::Nearest) {
            // The rounding starts from twice the build's own C, not from an ideal value: 2 × 22 nF
            // = 44 nF becomes 43 nF in E24.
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
                    ListCase{"2500", "", "4.7", Series::E96, Alignment::TwentyFourDb},
                    ListCase{"80", "22", "", Series::E48, Alignment::TwelveDb}),
    [](const testing::TestParamInfo<ListCase>& info) {
        const ListCase& c = info.param;
        return support::testName(info.index,
                                 {support::entriesWords(c.frequency, c.resistance, c.capacitance),
                                  calc::seriesName(c.series), support::alignmentName(c.alignment)});
    });

// With R and C both given there is nothing left to rank but how the doubled parts are made, so the
// list may be shorter than five.
TEST(Design, BothPartsTypedChooseOnlyTwoCAndTwoR) {
    for (const Alignment alignment : {Alignment::TwentyFourDb, Alignment::TwelveDb}) {
        const calc::Design d =
            design(request("", "10", "22", {Series::E24, Series::E24}, alignment));
        const bool twelve = alignment == Alignment::TwelveDb;
        // 2R of 20 kOhms is itself E24; 2C of 44 nF is not: 43 nF or C || C.
        ASSERT_EQ(d.builds.size(), twelve ? 1u : 2u);
        for (const calc::CrossoverBuild& b : d.builds) {
            EXPECT_EQ(b.ohms, 10e3);
            EXPECT_DOUBLE_EQ(b.farads, 22e-9);
            EXPECT_TRUE(b.keptTyped);
        }
        EXPECT_NEAR(d.builds[0].lowMinus6Hz, d.request.target.frequencyHz, 1e-6)
            << "the target is the frequency the typed parts give";
    }
    // Two typed parts would fix the frequency, but a resistance below 0 is still refused, and the
    // failure names the box it was typed in.
    const auto negative =
        calc::designCrossovers(request("", "-10", "22", {Series::E24, Series::E24}));
    ASSERT_FALSE(negative.ok());
    EXPECT_EQ(negative.failure(),
              (calc::Failure{calc::FailureKind::NotBuildable, Box::Resistance}));
}

TEST(Design, ATypedPartInNoSeriesIsNamed) {
    const calc::Design d = design(request("2500", "", "4.5", {Series::E24, Series::E12}));
    EXPECT_FALSE(d.typedStandard);
    EXPECT_EQ(noteTexts(d.notes), std::vector<std::string>{"4.5 nF is not an E12 value"});
    ASSERT_FALSE(d.builds.empty());
    // Whether 4.5 nF leads the list is left open. The flag only has to agree with the capacitor
    // the row shows.
    EXPECT_EQ(d.builds.front().keptTyped, d.builds.front().farads == 4.5e-9);
}

TEST(Design, AtTwelveDecibelsTheDesignSaysTheHighPassIsInverted) {
    const calc::Design d =
        design(request("1000", "10", "", {Series::E24, Series::E12}, Alignment::TwelveDb));
    // 10 kOhms is in E24, so the inversion is the only thing left to note.
    ASSERT_EQ(d.notes.size(), 1u);
    EXPECT_EQ(d.notes[0].kind, calc::NoteKind::HighPassInverted);
    EXPECT_NE(calc::noteText(d.notes[0]).find("inverted"), std::string::npos);
}

struct RangeCase {
    const char* frequency;
    const char* kiloohms;
    // For the resistors only; the capacitors are E12 in both rows.
    Series series;
    const char* keptNote; // on the last build, which keeps the typed part
    const char* widened;  // the design's note when the search had to widen, or ""
};

// Impractical builds come last; when none near the typed part is practical, the search widens
// to reach practical values and says so.
TEST(Design, BuildsOutsideThePracticalRangesComeLastAndSayWhy) {
    // The two rows lie on either side of the practical range. From 47 Ohms the search has to widen
    // to find a practical R. From 470 kOhms it reaches one without widening, so the design has no
    // note.
    for (const RangeCase& c :
         {RangeCase{"1000", "0.047", Series::E24, "R 47 Ohms is below the practical 1 kOhms",
                    // The window reaches 1 kOhms and √10 beyond: 47 Ohms / (1000 / 47 × √10) to
                    // 1 kOhms × √10.
                    "No practical build lies near the typed 47 Ohms: R was tried from 698.547 "
                    "mOhms to 3.162 kOhms."},
          RangeCase{"20", "470", Series::E24, "R 470 kOhms is above the practical 200 kOhms",
                    ""}}) {
        const calc::Design d =
            design(request(c.frequency, c.kiloohms, "", {c.series, Series::E12}));
        ASSERT_GE(d.builds.size(), 2u);
        const calc::CrossoverBuild& first = d.builds[0];
        EXPECT_TRUE(first.practical) << c.kiloohms;
        EXPECT_GE(first.ohms, 1e3);
        EXPECT_LE(first.ohms, 200e3);
        // The typed part is shown, as the row that keeps it, with its reason.
        const calc::CrossoverBuild& kept = d.builds.back();
        EXPECT_TRUE(kept.keptTyped);
        EXPECT_FALSE(kept.practical);
        ASSERT_FALSE(kept.notes.empty());
        // The reason a build is impractical stands first among its notes. A note that the row
        // keeps the typed part goes last, where BestBuild looks for it.
        EXPECT_EQ(calc::noteText(kept.notes.front()), c.keptNote);
        // 470 kOhms and 47 Ohms are E24 values, and 24 dB/octave is not inverted.
        EXPECT_EQ(noteTexts(d.notes),
                  *c.widened ? std::vector<std::string>{c.widened} : std::vector<std::string>{})
            << c.kiloohms;
    }
}

TEST(Design, APartNotAboveZeroIsRefusedNamingTheTypedPart) {
    const auto negative = calc::designCrossovers(
        request("1000", "-10", "", {Series::E24, Series::E24}, Alignment::TwelveDb));
    ASSERT_FALSE(negative.ok());
    EXPECT_EQ(negative.failure(),
              (calc::Failure{calc::FailureKind::NotBuildable, Box::Resistance}));
    EXPECT_EQ(calc::message(negative.failure()),
              "The resistance must be above 0 to build a crossover.");
    // A negative capacitance at a positive frequency makes the computed R negative too. calculate
    // still returns a value; the refusal comes from exactCrossover.
    const calc::Entries entries{"1000", "", "-4.7"};
    const auto exact = calc::exactCrossover(calc::calculate(entries, Alignment::TwelveDb).value(),
                                            Alignment::TwelveDb);
    ASSERT_FALSE(exact.ok());
    EXPECT_EQ(exact.failure().box, Box::Resistance) << "the computed R is the first below 0";
}

TEST(Design, HugeAndTinyPartsGiveFiniteAnswers) {
    // The entries are in kilohms, so the first is 1e155 Ohms. Its square would pass the largest
    // double, about 1.8e308, which rules out multiplying two such resistances on the way to f0 or
    // Q.
    for (const char* ohms : {"1e152", "1e-150"}) {
        const calc::Design d = design(request("1000", ohms, "", {Series::E24, Series::E24}));
        ASSERT_GE(d.builds.size(), 5u) << ohms;
        ASSERT_FALSE(d.builds[0].qLow.empty()) << ohms;
        EXPECT_NEAR(d.builds[0].qLow[0], std::sqrt(0.5), 0.05) << ohms;
        EXPECT_LT(std::fabs(d.builds[0].crossingErrorPercent), 5) << ohms;
    }
}

TEST(MinusSix, TheClosedFormOfAlikeStagesAndTheRootOfUnlikeOnesAgreeWithTheResponse) {
    // Both stages have f0 = 979.5 Hz and 1 / Q² = 4 × 12 / 22 = 2.1818. Two alike stages reach one
    // half together where each has a squared gain of one half. With x = (f / f0)² that is x² +
    // 0.1818x - 1 = 0, so x = 0.9132 and f = 936.06 Hz.
    const std::vector<calc::Stage> low(2, calc::Stage{1e4, 1e4, 22e-9, 12e-9});
    EXPECT_NEAR(calc::minus6Hertz(low, Section::LowPass), 936.06, 0.005);
    const std::vector<calc::Stage> high(2, calc::Stage{1e4, 2.2e4, 12e-9, 12e-9});
    // A single stage has to fall to one half by itself. With equal parts its Q is 0.5, so it does
    // so right at f0, 1591.5 Hz.
    const std::vector<calc::Stage> one{calc::Stage{1e4, 1e4, 10e-9, 10e-9}};
    const std::vector<calc::Stage> mixed{{1e4, 1.1e4, 20e-9, 12e-9}, {9e3, 1e4, 26e-9, 11e-9}};
    // A hair apart, alike stages take the root finder's way.
    std::vector<calc::Stage> nearlyAlike = low;
    nearlyAlike[1].r1 *= 1 + 1e-12;
    for (const auto& [stages, section] :
         {std::pair{low, Section::LowPass}, std::pair{high, Section::HighPass},
          std::pair{one, Section::LowPass}, std::pair{one, Section::HighPass},
          std::pair{mixed, Section::LowPass}, std::pair{mixed, Section::HighPass},
          std::pair{nearlyAlike, Section::LowPass}}) {
        const double f = calc::minus6Hertz(stages, section);
        // The target is a gain of exactly one half, which is -6.02 dB rather than -6.
        EXPECT_NEAR(std::abs(support::referenceResponse(stages, section, f)), 0.5, 1e-12);
    }
    // One resistor changed by 1e-12 moves the frequency by about 1e-9 Hz at most, so a larger
    // difference would mean that the two ways of solving disagree.
    EXPECT_NEAR(calc::minus6Hertz(nearlyAlike, Section::LowPass),
                calc::minus6Hertz(low, Section::LowPass), 1e-8);
}

TEST(Ripple, MatchesADenseSweepOfTheSum) {
    // 2C is 82 nF where twice C is 78, and 2R is 22 kOhms where twice R is 20. The sections no
    // longer match, which gives the sum a ripple worth measuring.
    const calc::Crossover crossover{
        calc::stages(1e4, 39e-9, 82e-9, Alignment::TwentyFourDb, Section::LowPass),
        calc::stages(1e4, 39e-9, 22e3, Alignment::TwentyFourDb, Section::HighPass)};
    double highest = -1e9;
    double lowest = 1e9;
    for (int i = 0; i <= 200000; ++i) {
        // Covers 28.18 to 2818 Hz, a decade either side of the 281.8 Hz given to sumRippleDb, at
        // 100000 steps a decade. The two ranges have to agree for the extremes to be the same.
        const double f = 28.18 * std::pow(100.0, i / 200000.0);
        const double db =
            20 * std::log10(std::abs(
                     support::referenceResponse(crossover.lowPass, Section::LowPass, f) +
                     support::referenceResponse(crossover.highPass, Section::HighPass, f)));
        highest = std::max(highest, db);
        lowest = std::min(lowest, db);
    }
    const double ripple = calc::sumRippleDb(crossover, Alignment::TwentyFourDb, 281.8);
    EXPECT_NEAR(ripple, highest - lowest, 1e-4);
    // Shows that the match above was made on a real ripple and not on two figures near 0.
    EXPECT_GT(ripple, 0.5);
}

TEST(Ripple, ExactCrossoversSumFlatAtBothAlignments) {
    for (const Alignment alignment : {Alignment::TwelveDb, Alignment::TwentyFourDb}) {
        const calc::Entries entries{"1000", "10", ""};
        const auto build =
            calc::exactCrossover(calc::calculate(entries, alignment).value(), alignment);
        ASSERT_TRUE(build.ok());
        EXPECT_LT(build.value().sumRippleDb, 1e-9);
        EXPECT_NEAR(build.value().lowMinus6Hz, 1000, 1e-3);
        EXPECT_NEAR(build.value().highMinus6Hz, 1000, 1e-3);
    }
    // Not inverted, the 12 dB/octave high pass would cancel the low pass at the crossover.
    const calc::Entries entries{"1000", "10", ""};
    const auto twelve = calc::exactCrossover(calc::calculate(entries, Alignment::TwelveDb).value(),
                                             Alignment::TwelveDb);
    const calc::Crossover crossover = calc::crossoverOf(twelve.value(), Alignment::TwelveDb);
    // The alignment passed here decides how the sections are added, not how they were built. Taken
    // as 24 dB/octave, the 12 dB/octave pair is summed without the inversion and leaves a deep
    // notch at 1000 Hz.
    EXPECT_GT(calc::sumRippleDb(crossover, Alignment::TwentyFourDb, 1000), 20);
}

// The relative deviation of drawn parts from their nominal values: its variance is p²/3 for one
// part drawn within ±p, and half that for a pair, each half drawn on its own.
double relativeVariance(const std::vector<double>& drawn, double nominal) {
    // Squares are taken about the nominal value, not about the mean of the draws, because the
    // draws are centred on it. Within ±10 % one part gives about 0.0033 and a pair 0.0017. The
    // list must not be empty, since its size is the divisor.
    double sum = 0;
    for (const double value : drawn) {
        sum += (value / nominal - 1) * (value / nominal - 1);
    }
    return sum / double(drawn.size());
}

TEST(Drawn, EachPartWithinItsOwnToleranceAndEachHalfOfAPairOnItsOwn) {
    // The two builds differ only in their doubled parts: two halves of the nominal value each, or
    // one part of the next size.
    const calc::BuildParts pairs{10e3, 10e-9, calc::DoubledPart{20e-9, DoublePart::Pair},
                                 calc::DoubledPart{20e3, DoublePart::Pair}};
    const calc::BuildParts nearest{10e3, 10e-9, calc::DoubledPart{22e-9, DoublePart::Nearest},
                                   calc::DoubledPart{22e3, DoublePart::Nearest}};
    for (const calc::BuildParts& parts : {pairs, nearest}) {
        const bool pair = parts.doubleC->madeAs == DoublePart::Pair;
        // Resistors exact, capacitors within 10 %: every resistor, 2R too, stays as it is.
        calc::DrawnCrossovers capacitorsOnly(parts, Alignment::TwentyFourDb, {0, 10});
        std::vector<double> doubled, single;
        // With this many draws the ratio of the variances scatters by about 1 %, well inside the
        // 0.05 allowed below.
        for (int i = 0; i < 20000; ++i) {
            const calc::Crossover& c = capacitorsOnly.next();
            ASSERT_EQ(c.lowPass.size(), 2u);
            ASSERT_EQ(c.highPass.size(), 2u);
            ASSERT_EQ(c.highPass[0].r2, parts.doubleR->value);
            ASSERT_EQ(c.lowPass[1].r1, parts.ohms);
            // In the low pass's first stage c1 is the doubled capacitor and c2 the single one, so
            // one draw supplies a sample of each.
            doubled.push_back(c.lowPass[0].c1);
            single.push_back(c.lowPass[0].c2);
        }
        // Dividing the two variances cancels the tolerance itself. What remains is 1 for a single
        // part and 1/2 for two halves whose errors partly cancel.
        const double ratio = relativeVariance(doubled, parts.doubleC->value) /
                             relativeVariance(single, parts.farads);
        EXPECT_NEAR(ratio, pair ? 0.5 : 1.0, 0.05) << (pair ? "a pair" : "one part");
        // Capacitors exact: 2C stays as it is.
        calc::DrawnCrossovers resistorsOnly(parts, Alignment::TwentyFourDb, {10, 0});
        // One draw is enough here, because an exact part must not move at all.
        const calc::Crossover& drawn = resistorsOnly.next();
        ASSERT_FALSE(drawn.lowPass.empty());
        EXPECT_EQ(drawn.lowPass[0].c1, parts.doubleC->value);
    }
}

TEST(Tolerance, TheSpreadOfBuildOneIsAsGoldenAndRepeatsItself) {
    const calc::DesignRequest r = request("1000", "10", "", {Series::E24, Series::E12},
                                          Alignment::TwentyFourDb, calc::Tolerances{1, 5});
    const calc::Design d = design(r);
    const calc::Design again = design(r);
    ASSERT_FALSE(d.builds.empty());
    ASSERT_FALSE(again.builds.empty());
    ASSERT_TRUE(d.builds[0].spread && d.builds[0].spread->figures);
    ASSERT_TRUE(again.builds[0].spread && again.builds[0].spread->figures);
    const calc::SpreadFigures& f = *d.builds[0].spread->figures;
    EXPECT_EQ(d.builds[0].spread->leftOut, 0);
    // Compared without a margin: the same request has to give the same draws, not merely similar
    // percentiles.
    EXPECT_EQ(f.lowMinus6Hz.p5, again.builds[0].spread->figures->lowMinus6Hz.p5);
    // 7.5 kOhms, 15 nF, 2C as C || C and 2R the nearest 15 kOhms: 1000.35 Hz nominal. A
    // pair drawn as one part, or 2R drawn within the capacitors' tolerance, moves these.
    const auto near = [](const calc::Percentiles& p, std::array<double, 3> want, double within) {
        EXPECT_NEAR(p.p5, want[0], within);
        EXPECT_NEAR(p.p50, want[1], within);
        EXPECT_NEAR(p.p95, want[2], within);
    };
    // These figures belong to one fixed sequence of draws. Taking the random numbers in another
    // order, or another number of draws, can move them past these margins even if the circuit's
    // formulas stay the same.
    near(f.lowMinus6Hz, {966.3186, 1000.4156, 1036.1099}, 0.01);
    near(f.highMinus6Hz, {976.6717, 1001.3976, 1026.1907}, 0.01);
    near(f.crossingGapPercent, {-4.21813, 0.09641, 4.28897}, 0.001);
    near(f.sumRippleDb, {0.04993, 0.18914, 0.45318}, 0.001);
}

TEST(Tolerance, NonFiniteDrawsAreCountedAndLeftOut) {
    // At 1e-308 Hz the product 2π√2 × R × C is 1e308. With both parts 50 % high it would be 2.25
    // times that, past the largest double of about 1.8e308, while the nominal build still fits.
    calc::DesignRequest r = request("1e-308", "3.3e5", "", {Series::E24, Series::E12},
                                    Alignment::TwentyFourDb, calc::Tolerances{50, 50});
    r.draws = 2000;
    const calc::Design d = design(r);
    // Added up over the builds, since it is enough that some of them lose draws.
    int leftOut = 0;
    for (const calc::CrossoverBuild& b : d.builds) {
        ASSERT_TRUE(b.spread);
        leftOut += b.spread->leftOut;
        // The figures may be absent, so they are looked at only where they exist; the counts of
        // draws left out are kept either way.
        if (b.spread->figures) {
            const calc::SpreadFigures& f = *b.spread->figures;
            for (const calc::Percentiles& p :
                 {f.lowMinus6Hz, f.highMinus6Hz, f.crossingGapPercent, f.sumRippleDb}) {
                EXPECT_TRUE(std::isfinite(p.p5) && std::isfinite(p.p50) && std::isfinite(p.p95));
            }
        }
    }
    EXPECT_GT(leftOut, 0) << "this target's draws do overflow";
}

TEST(Tolerance, OnePassGivesTheSpreadAndTheBandOfTheSum) {
    calc::Design d = design(request("1000", "10", "", {Series::E24, Series::E12}));
    // With both tolerances at 0 each draw is the nominal build, so the percentiles must equal its
    // own figures. The last argument asks for the band of the sum as well.
    calc::addSpread(d, {0, 0}, true);
    ASSERT_FALSE(d.builds.empty());
    const calc::CrossoverBuild& b = d.builds[0];
    ASSERT_TRUE(b.spread && b.spread->figures);
    EXPECT_NEAR(b.spread->figures->lowMinus6Hz.p5, b.lowMinus6Hz, 1e-9);
    // Every other point of 48 a decade from a tenth to ten times the target, both ends kept.
    ASSERT_EQ(b.spread->sumBand.size(), 49u);
    std::vector<double> hertz;
    for (const calc::LevelBand& band : b.spread->sumBand) {
        hertz.push_back(band.hertz);
    }
    EXPECT_NEAR(hertz.front(), 100, 1e-9);
    // 24 points a decade over two decades make 48 steps and 49 points, which puts the target
    // itself at index 24.
    EXPECT_NEAR(hertz[24], 1000, 1e-9);
    EXPECT_NEAR(hertz.back(), 10000, 1e-7);
    const auto nominal = calc::sampleResponse(calc::crossoverOf(b, Alignment::TwentyFourDb),
                                              Alignment::TwentyFourDb, hertz);
    ASSERT_EQ(nominal.size(), hertz.size());
    for (std::size_t i = 0; i < hertz.size(); ++i) {
        EXPECT_NEAR(b.spread->sumBand[i].p5Db, nominal[i].sumDb, 1e-9);
        EXPECT_NEAR(b.spread->sumBand[i].p95Db, nominal[i].sumDb, 1e-9);
    }
}

// Figures compared whole: every percentile, bit for bit.
std::vector<double> figuresOf(const calc::Spread& spread) {
    // The two counts come first, so spreads with different numbers of draws differ even when
    // neither has figures. With figures the list has 14 entries, without them 2.
    std::vector<double> all{double(spread.draws), double(spread.leftOut)};
    if (spread.figures) {
        const calc::SpreadFigures& f = *spread.figures;
        for (const calc::Percentiles& p :
             {f.lowMinus6Hz, f.highMinus6Hz, f.crossingGapPercent, f.sumRippleDb}) {
            all.insert(all.end(), {p.p5, p.p50, p.p95});
        }
    }
    return all;
}

// However the draws are taken in runs, and wherever the figures are read between them, the
// figures of the first n draws are those of n draws in one go.
TEST(Tolerance, DrawsTakenInRunsGiveTheFiguresOfOneGo) {
    const calc::DesignRequest r =
        request("2500", "", "22", {Series::E96, Series::E12}, Alignment::TwentyFourDb);
    const calc::Design nominal = design(r);
    ASSERT_FALSE(nominal.builds.empty());
    const calc::CrossoverBuild& build = nominal.builds[0];
    const calc::Tolerances tolerances{2, 10};
    // Works on a copy, because addSpread writes into the design it is given and the nominal one
    // serves each comparison.
    const auto inOneGo = [&](int draws) {
        calc::Design d = nominal;
        d.request.draws = draws;
        calc::addSpread(d, tolerances);
        return figuresOf(*d.builds[0].spread);
    };
    // These are running totals, not lengths: {200, 201, 777, 1000} takes 200 draws, then 1, 576
    // and 223. The runs of a single draw try the smallest step.
    const std::vector<std::vector<int>> runs{{1000}, {3}, {1, 999, 1000}, {200, 201, 777, 1000}};
    for (const std::vector<int>& totals : runs) {
        calc::SpreadDraws draws(build, nominal.request, tolerances, false);
        for (const int total : totals) {
            ASSERT_TRUE(draws.drawUpTo(total, [] { return true; }));
            // Read after each run, with more draws still to come, so taking the figures must not
            // disturb the draws that follow.
            EXPECT_EQ(figuresOf(draws.spread()), inOneGo(total)) << "after " << total;
        }
    }
}

// Stretches of the draws drawn apart, each from its own first draw, and put together in order
// give the figures of all of them in one go.
TEST(Tolerance, StretchesDrawnApartGiveTheFiguresOfOneGo) {
    const calc::DesignRequest r =
        request("2500", "", "22", {Series::E96, Series::E12}, Alignment::TwentyFourDb);
    const calc::Design nominal = design(r);
    ASSERT_FALSE(nominal.builds.empty());
    const calc::Tolerances tolerances{2, 10};
    calc::Design whole = nominal;
    whole.request.draws = 1000;
    // The band is asked for here and in each stretch, so that joining is tested on the band's
    // edges as well as on the figures.
    calc::addSpread(whole, tolerances, true);
    const calc::Spread& expected = *whole.builds[0].spread;
    // Borders between stretches: {0, 200, 201, 1000} makes stretches of 200, 1 and 799 draws.
    // Neighbours share a border, so no draw is taken twice or skipped.
    const std::vector<std::vector<int>> splits{{0, 1000}, {0, 300, 1000}, {0, 200, 201, 1000}};
    for (const std::vector<int>& at : splits) {
        std::vector<calc::SpreadDraws> stretches;
        for (std::size_t k = 0; k + 1 < at.size(); ++k) {
            // The last argument is the stretch's first draw. The stretch has to begin with the
            // same random parts that a single run would have reached at that draw.
            stretches.emplace_back(nominal.builds[0], nominal.request, tolerances, true, at[k]);
            ASSERT_TRUE(stretches.back().drawUpTo(at[k + 1]));
        }
        ASSERT_FALSE(stretches.empty());
        for (std::size_t k = 1; k < stretches.size(); ++k) {
            // The first stretch gathers the others, in the order of their draws.
            stretches.front().append(stretches[k]);
        }
        const calc::Spread joined = stretches.front().spread();
        EXPECT_EQ(figuresOf(joined), figuresOf(expected)) << at.size() - 1 << " stretches";
        ASSERT_EQ(joined.sumBand.size(), expected.sumBand.size());
        for (std::size_t f = 0; f < joined.sumBand.size(); ++f) {
            EXPECT_EQ(joined.sumBand[f].p5Db, expected.sumBand[f].p5Db);
            EXPECT_EQ(joined.sumBand[f].p95Db, expected.sumBand[f].p95Db);
        }
    }
}

// A run asks whether it is still wanted every few hundred draws and stops at once when not.
TEST(Tolerance, ARunStopsAtTheFirstCheckThatSaysNo) {
    const calc::Design nominal = design(request("1000", "10", "", {Series::E24, Series::E12}));
    ASSERT_FALSE(nominal.builds.empty());
    struct Case {
        int wantedChecks; // checks answered yes before the first no
        int drawn;        // draws taken by then
    };
    // The first check comes before any draw, so a run refused at once has drawn nothing. Each yes
    // then allows one batch of drawsBetweenChecks. toleranceDraws has to exceed three batches, or
    // the last case would finish instead of being stopped.
    for (const Case c :
         {Case{0, 0}, Case{1, calc::drawsBetweenChecks}, Case{3, 3 * calc::drawsBetweenChecks}}) {
        calc::SpreadDraws draws(nominal.builds[0], nominal.request, {1, 5}, false);
        int asked = 0;
        EXPECT_FALSE(
            draws.drawUpTo(calc::toleranceDraws, [&] { return asked++ < c.wantedChecks; }));
        // The yes answers and the one no: after the no the run must not ask again.
        EXPECT_EQ(asked, c.wantedChecks + 1);
        EXPECT_EQ(draws.spread().draws, c.drawn);
    }
}

} // namespace

namespace {

struct TieCase {
    const char* frequency;
    const char* kiloohms;
    Series series;
    Alignment alignment;
    double keptOhms; // the typed R, which a build in the first five must keep; 0 if none need
};

class Ties : public testing::TestWithParam<TieCase> {};

// What sets a nominal build's transfer function: R × C for every stage's f0, and the doubled
// parts' ratios to R and C for the Q.
std::array<double, 3> transferKey(const calc::BuildParts& b) {
    // Parts that differ can share a key: 33 kOhms with 1 nF and 22 kOhms with 1.5 nF both give 33
    // µs, and with paired doubles both ratios are 2. A missing doubled part counts as 0.
    const double twoC = b.doubleC ? b.doubleC->value / b.farads : 0;
    const double twoR = b.doubleR ? b.doubleR->value / b.ohms : 0;
    return {b.ohms * b.farads, twoC, twoR};
}

bool sameKey(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The margin is relative, since R × C is a tiny number of seconds while the ratios are
        // near 2. The strict comparison lets 0 match 0 where neither build has doubled parts.
        if (std::fabs(a[i] - b[i]) > 1e-9 * std::fabs(b[i])) {
            return false;
        }
    }
    return true;
}

// Errors equal up to rounding are a tie, broken by keeping the typed part, then by nearness
// to it; builds of one transfer function are listed once, the others named as alternatives.
TEST_P(Ties, AreBrokenByTheTypedPartAndEachTransferFunctionIsListedOnce) {
    const TieCase& c = GetParam();
    const calc::Design d =
        design(request(c.frequency, c.kiloohms, "", {c.series, c.series}, c.alignment));
    ASSERT_GE(d.builds.size(), 5u);
    for (std::size_t i = 0; i < d.builds.size(); ++i) {
        const calc::CrossoverBuild& build = d.builds[i];
        for (const calc::BuildParts& other : build.alternatives) {
            EXPECT_TRUE(sameKey(transferKey(other), transferKey(build)))
                << "build " << i + 1 << ": " << other.ohms << " ohms";
        }
        // Compared with all the earlier rows, not just the one above, as a repeated transfer
        // function need not be next to its twin.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(sameKey(transferKey(d.builds[j]), transferKey(build)))
                << "builds " << j + 1 << " and " << i + 1;
        }
    }
    const double typed = std::stod(c.kiloohms) * 1000;
    // Goes no further than the fifth row, because a sixth is there for the typed part and not for
    // its rank.
    for (std::size_t i = 1; i < std::min<std::size_t>(d.builds.size(), 5); ++i) {
        const calc::CrossoverBuild& a = d.builds[i - 1];
        const calc::CrossoverBuild& b = d.builds[i];
        const double x = std::fabs(a.crossingErrorPercent);
        const double y = std::fabs(b.crossingErrorPercent);
        // Written as a product, so that two errors of exactly 0 also count as a tie.
        if (a.practical == b.practical && std::fabs(x - y) <= 1e-9 * y) {
            EXPECT_FALSE(b.keptTyped && !a.keptTyped) << "builds " << i << " and " << i + 1;
            if (a.keptTyped == b.keptTyped) {
                // Nearness is measured by ratio: from 33 kOhms, 16.5 and 66 kOhms are equally far,
                // though their distances in ohms differ.
                EXPECT_LE(std::fabs(std::log(a.ohms / typed)), std::fabs(std::log(b.ohms / typed)))
                    << "builds " << i << " and " << i + 1;
            }
        }
    }
    if (c.keptOhms > 0) {
        EXPECT_TRUE(std::any_of(d.builds.begin(), d.builds.begin() + 5, [&c](const auto& b) {
            return b.keptTyped && b.ohms == c.keptOhms;
        }));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Ties,
    testing::Values(
        // 33 kOhms with 1 nF ties with 22 kOhms with 1.5 nF, 15 with 2.2 and 100 with 330 pF.
        TieCase{"3484", "33", Series::E6, Alignment::TwentyFourDb, 33e3},
        TieCase{"1000", "10", Series::E12, Alignment::TwelveDb, 10e3},
        TieCase{"1000", "10", Series::E12, Alignment::TwentyFourDb, 10e3},
        TieCase{"2500", "10", Series::E24, Alignment::TwentyFourDb, 0}),
    [](const testing::TestParamInfo<TieCase>& info) {
        return support::testName(
            info.index, {support::entriesWords(info.param.frequency, info.param.kiloohms, ""),
                         support::alignmentName(info.param.alignment)});
    });

} // namespace

namespace {

struct UnreachableCase {
    const char* frequency;
    const char* kiloohms;
    const char* nanofarads;
    Series series;
    Box named; // the computed part, whose value no stage can be built around
};

class Unreachable : public testing::TestWithParam<UnreachableCase> {};

// R × C beyond the range of a double: no stage has a finite f0, so there is no build.
TEST_P(Unreachable, IsRefusedNamingTheComputedPart) {
    const UnreachableCase& c = GetParam();
    // The alignment is left to the request's default, 24 dB/octave.
    const auto ranked = calc::designCrossovers(
        request(c.frequency, c.kiloohms, c.nanofarads, {c.series, c.series}));
    ASSERT_FALSE(ranked.ok());
    EXPECT_EQ(ranked.failure(), (calc::Failure{calc::FailureKind::ResultOutOfRange, c.named}));
}

// The computed part is finite in both rows; it is the product that is too large. R × C has to be 1
// / (2π√2 f), which at 1e-310 Hz is 1.1e309, although C alone would be 1.1e305 F.
INSTANTIATE_TEST_SUITE_P(
    Cases, Unreachable,
    testing::Values(UnreachableCase{"5e-324", "", "8.20273e+25", Series::E192, Box::Resistance},
                    UnreachableCase{"1e-310", "10", "", Series::E24, Box::Capacitance}));

} // namespace
