// SPDX-License-Identifier: GPL-3.0-or-later
// The edges of a design: parts exactly on the practical limits and just beyond, the order of
// builds whose crossing errors are equal, and which candidates are tried.
#include "calc/candidates.hpp"
#include "calc/crossover_design.hpp"
#include "calc/design_text.hpp"
#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using calc::Alignment;
using calc::DoublePart;
using calc::Series;

// Both parts typed, so that the builds hold them exactly as given.
calc::DesignRequest bothTyped(double ohms, double farads, Alignment alignment) {
    // The first nullopt is the request's `computed` box: with none named, neither part is free to
    // be replaced by a standard value. The 1000 Hz is not the crossover of the parts passed in, so
    // these tests look at the parts, the range and the notes and leave the crossing error alone.
    return {
        {1000, ohms, farads}, std::nullopt, {Series::E24, Series::E24}, alignment, std::nullopt, 5};
}

// One typed pair and what the build holding it must report. `practical` and `note` go together in
// the rows: a practical build has no note, an impractical one has exactly one.
struct RangeEdgeCase {
    const char* name;
    double ohms;
    double farads;
    Alignment alignment;
    bool practical;
    const char* note; // the build's one note; empty for none
};

class PracticalRange : public testing::TestWithParam<RangeEdgeCase> {};

// At 24 dB/octave the build looked at has 2C and 2R each the nearest standard value.
TEST_P(PracticalRange, HoldsItsLimitsAndNamesAPartBeyondThem) {
    const RangeEdgeCase& c = GetParam();
    const auto design = calc::designCrossovers(bothTyped(c.ohms, c.farads, c.alignment));
    ASSERT_TRUE(design.ok());
    const std::vector<calc::CrossoverBuild>& builds = design.value().builds;
    // Takes the first build that fits. Where doubleC is absent the build matches at once and
    // nothing is dereferenced; otherwise both doubled parts must be single nearest values, because
    // the notes in the rows speak of those and not of parts made as pairs.
    const auto build = std::find_if(builds.begin(), builds.end(), [](const auto& b) {
        return !b.doubleC || (b.doubleC->madeAs == DoublePart::Nearest &&
                              b.doubleR->madeAs == DoublePart::Nearest);
    });
    // Must stay an ASSERT, as the iterator is dereferenced from here on.
    ASSERT_NE(build, builds.end());
    // Exact equality shows that typed parts are not moved to the series: 999 ohms and 99 pF are no
    // E24 values, yet have to appear unchanged.
    EXPECT_EQ(build->ohms, c.ohms);
    EXPECT_EQ(build->farads, c.farads);
    EXPECT_EQ(build->practical, c.practical);
    // Reads the first character of `note`, so a row without a note needs an empty string and never
    // a null pointer.
    const std::vector<std::string> notes =
        *c.note == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.note};
    std::vector<std::string> texts;
    for (const calc::Note& note : build->notes) {
        texts.push_back(calc::noteText(note));
    }
    // Comparing whole vectors also fails on an extra note, not only on a wrong or missing one.
    EXPECT_EQ(texts, notes);
}

// The limits themselves are practical: 200 kOhms passes and 200.5 kOhms does not. At 24 dB/octave
// the doubled part is judged by the standard value chosen for it. With C 5.1 uF, 2C is 10.2 uF,
// which would be over the limit, but the nearest E24 value is 10 uF and the build passes. With R
// 110 kOhms, R is in range and only 2R, 220 kOhms, is named.
INSTANTIATE_TEST_SUITE_P(
    Edges, PracticalRange,
    testing::Values(
        RangeEdgeCase{"LowestR", 1e3, 10e-9, Alignment::TwelveDb, true, ""},
        RangeEdgeCase{"HighestR", 200e3, 10e-9, Alignment::TwelveDb, true, ""},
        RangeEdgeCase{"LowestC", 10e3, 100e-12, Alignment::TwelveDb, true, ""},
        RangeEdgeCase{"HighestC", 1e3, 10e-6, Alignment::TwelveDb, true, ""},
        RangeEdgeCase{"RBelow", 999, 10e-9, Alignment::TwelveDb, false,
                      "R 999 Ohms is below the practical 1 kOhms"},
        RangeEdgeCase{"RAbove", 200.5e3, 10e-9, Alignment::TwelveDb, false,
                      "R 200.5 kOhms is above the practical 200 kOhms"},
        RangeEdgeCase{"CBelow", 10e3, 99e-12, Alignment::TwelveDb, false,
                      "C 99 pF is below the practical 100 pF"},
        RangeEdgeCase{"CAbove", 1e3, 10.5e-6, Alignment::TwelveDb, false,
                      "C 10.5 uF is above the practical 10 uF"},
        // 2C of 10.2 uF is nearest to 10 uF; of 13.6 uF, to 13 uF. 2R of 200 kOhms is itself
        // standard; of 220 kOhms too.
        RangeEdgeCase{"NearestTwoCOnTheLimit", 10e3, 5.1e-6, Alignment::TwentyFourDb, true, ""},
        RangeEdgeCase{"NearestTwoCAbove", 10e3, 6.8e-6, Alignment::TwentyFourDb, false,
                      "2C 13 uF is above the practical 10 uF"},
        RangeEdgeCase{"TwoROnTheLimit", 100e3, 10e-9, Alignment::TwentyFourDb, true, ""},
        RangeEdgeCase{"TwoRAbove", 110e3, 10e-9, Alignment::TwentyFourDb, false,
                      "2R 220 kOhms is above the practical 200 kOhms"}),
    [](const testing::TestParamInfo<RangeEdgeCase>& info) {
        return support::testName(info.index, {info.param.name});
    });

// The rows above write the limits as literals. If a limit were changed, those rows would no longer
// sit on the edge, and this test says so directly.
TEST(PracticalRange, ItsLimitsAreTheStatedValues) {
    EXPECT_EQ(calc::practicalOhms.lowest, 1e3);
    EXPECT_EQ(calc::practicalOhms.highest, 200e3);
    EXPECT_EQ(calc::practicalFarads.lowest, 100e-12);
    EXPECT_EQ(calc::practicalFarads.highest, 10e-6);
    // The result has to be the same double as 10e-6. One rounding step higher would put the part
    // above the limit and make that row impractical.
    EXPECT_EQ(calc::nearestInSeries(10.2e-6, Series::E24), 10e-6) << "the limit row's 2C";
}

// Capacitance is always the blank entry here, so it is the computed part.
struct TieCase {
    const char* frequency;
    const char* kiloohms;
};

class EqualErrors : public testing::TestWithParam<TieCase> {};

// Builds with the same R and C whose crossing errors are the same, as where the other section
// sets the error, are listed the one with the smaller ripple first. In these designs the one
// with the larger ripple has the smaller 2C, which sorts first by its parts.
TEST_P(EqualErrors, ListTheSmallerRippleFirst) {
    const calc::Entries entries{GetParam().frequency, GetParam().kiloohms, ""};
    // calculate's result is opened without a check, so each row must hold entries it accepts.
    const calc::DesignRequest request{calc::calculate(entries, Alignment::TwentyFourDb).value(),
                                      calc::snappedPart(entries),
                                      {Series::E24, Series::E24},
                                      Alignment::TwentyFourDb,
                                      std::nullopt,
                                      5};
    const auto design = calc::designCrossovers(request);
    ASSERT_TRUE(design.ok());
    const std::vector<calc::CrossoverBuild>& builds = design.value().builds;
    // Counts the pairs that were really compared; see the check at the end.
    int ties = 0;
    // Visits each pair once with i before j, so `a` is the build listed earlier.
    for (std::size_t i = 0; i < builds.size(); ++i) {
        for (std::size_t j = i + 1; j < builds.size(); ++j) {
            const calc::CrossoverBuild& a = builds[i];
            const calc::CrossoverBuild& b = builds[j];
            const double error = std::fabs(a.crossingErrorPercent);
            // Keeps only pairs where ripple alone can explain the order: same parts, same
            // practicality, and error sizes equal to within 1e-9 of themselves. The sign of the
            // error is ignored, so +0.3 % and -0.3 % tie. Pairs of equal ripple are passed over,
            // as the strict comparison below could not hold for them.
            if (a.ohms != b.ohms || a.farads != b.farads || a.practical != b.practical ||
                std::fabs(std::fabs(b.crossingErrorPercent) - error) > 1e-9 * error ||
                a.sumRippleDb == b.sumRippleDb) {
                continue;
            }
            ++ties;
            EXPECT_LT(a.sumRippleDb, b.sumRippleDb) << "builds " << i + 1 << " and " << j + 1;
        }
    }
    // Without this the test would pass on a design that has no ties at all. A new target must
    // therefore be one that produces some.
    EXPECT_GT(ties, 0) << "the design lists builds of equal errors and different ripples";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, EqualErrors,
    testing::Values(TieCase{"1234", "10"}, TieCase{"98", "10"}, TieCase{"80", "1"}),
    [](const testing::TestParamInfo<TieCase>& info) {
        return support::testName(
            info.index, {support::entriesWords(info.param.frequency, info.param.kiloohms, "")});
    });

// Every value of a series from `lowest` to `highest`, from the series' digits.
std::vector<double> seriesFrom(Series series, double lowest, double highest) {
    std::vector<double> values;
    // The exponents reach far beyond the parts in use, from below picofarads to above megohms, so
    // that the bounds alone decide what is kept. Both bounds are inclusive.
    for (int exponent = -20; exponent <= 20; ++exponent) {
        for (const int digits : calc::seriesValues(series)) {
            const double value = digits * std::pow(10.0, exponent);
            if (value >= lowest && value <= highest) {
                values.push_back(value);
            }
        }
    }
    return values;
}

bool near(double a, double b) {
    // Values built here from digits and a power of ten may differ in their last bits from those of
    // the library. 1e-12 absorbs that and is far below the spacing of even the E192 series, about
    // 1 %.
    return std::fabs(a - b) <= 1e-12 * std::fabs(b);
}

// Each row gives a frequency and one part and leaves the other part blank.
struct WindowCase {
    const char* frequency;
    const char* kiloohms;
    const char* nanofarads;
    calc::PartSeries series;
};

class CandidateWindow : public testing::TestWithParam<WindowCase> {};

// The typed part and its series' values within a factor of sqrt 10 of it; for each, the other
// part's series values within a factor of 10 of the value that keeps R × C.
TEST_P(CandidateWindow, HoldsEveryPairWithinTheFactorsAndNoOther) {
    const WindowCase& c = GetParam();
    const calc::Entries entries{c.frequency, c.kiloohms, c.nanofarads};
    const calc::DesignRequest request{calc::calculate(entries, Alignment::TwelveDb).value(),
                                      calc::snappedPart(entries),
                                      c.series,
                                      Alignment::TwelveDb,
                                      std::nullopt,
                                      5};
    ASSERT_TRUE(request.computed);
    // A computed capacitance means the resistance was typed; anything else is taken as a typed
    // capacitance. The four values below swap roles accordingly, so the rest of the test is
    // written once for both directions.
    const bool typedR = *request.computed == calc::Box::Capacitance;
    const double typed = typedR ? request.target.resistanceOhms : request.target.capacitanceFarads;
    const double other = typedR ? request.target.capacitanceFarads : request.target.resistanceOhms;
    const Series typedSeries = typedR ? c.series.resistors : c.series.capacitors;
    const Series otherSeries = typedR ? c.series.capacitors : c.series.resistors;

    // The typed value is a choice even when its series lacks it, as with 4.5 nF in E6. When the
    // series does hold it, the `near` check below keeps it from being listed twice.
    std::vector<double> typedChoices{typed};
    for (const double value :
         seriesFrom(typedSeries, typed / std::sqrt(10.0), typed * std::sqrt(10.0))) {
        if (!near(value, typed)) {
            typedChoices.push_back(value);
        }
    }
    std::vector<std::pair<double, double>> expected; // R, C
    for (const double choice : typedChoices) {
        // Keeps the product R x C. From 10 kOhms and 1000 Hz, C is about 15.9 nF; for the choice
        // 20 kOhms the exact value is about 7.96 nF, and the window runs from about 0.796 to 79.6
        // nF.
        const double exact = other * typed / choice;
        for (const double value : seriesFrom(otherSeries, exact / 10, exact * 10)) {
            // Pairs are stored as R, C whichever part was typed, to match the order in which they
            // are compared below.
            const std::pair<double, double> pair =
                typedR ? std::pair{choice, value} : std::pair{value, choice};
            if (std::none_of(expected.begin(), expected.end(), [&pair](const auto& e) {
                    return near(e.first, pair.first) && near(e.second, pair.second);
                })) {
                expected.push_back(pair);
            }
        }
    }

    // An empty expectation would let the loop over it pass without checking anything.
    ASSERT_FALSE(expected.empty());
    const std::vector<calc::BuildParts> candidates = calc::candidateBuilds(request);
    // The two loops below show that each list is contained in the other. Only the count reveals a
    // candidate that is listed twice.
    EXPECT_EQ(candidates.size(), expected.size());
    for (const auto& [ohms, farads] : expected) {
        EXPECT_TRUE(std::any_of(
            candidates.begin(), candidates.end(),
            [&](const auto& b) { return near(b.ohms, ohms) && near(b.farads, farads); }))
            << "missing " << ohms << " Ohms, " << farads << " F";
    }
    // The opposite direction: a candidate that the rule does not give is reported with its parts.
    for (const calc::BuildParts& b : candidates) {
        EXPECT_TRUE(std::any_of(
            expected.begin(), expected.end(),
            [&b](const auto& e) { return near(b.ohms, e.first) && near(b.farads, e.second); }))
            << "not in the window: " << b.ohms << " Ohms, " << b.farads << " F";
    }
}

// The series are given as resistors, then capacitors. The rows cover a typed R, a typed C outside
// its series and a typed C within it.
INSTANTIATE_TEST_SUITE_P(Targets, CandidateWindow,
                         testing::Values(WindowCase{"1000", "10", "", {Series::E24, Series::E12}},
                                         WindowCase{"2500", "", "4.5", {Series::E96, Series::E6}},
                                         WindowCase{"80", "", "100", {Series::E12, Series::E24}}),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                             const WindowCase& c = info.param;
                             return support::testName(
                                 info.index,
                                 {support::entriesWords(c.frequency, c.kiloohms, c.nanofarads)});
                         });

} // namespace
