// SPDX-License-Identifier: GPL-3.0-or-later
// The bounded set of best candidates against every candidate made, measured and sorted: the
// same candidates kept, in the same order, with and without the typed part, and `truncated`
// exactly when some were let go.
#include "calc/build_metrics.hpp"
#include "calc/candidates.hpp"
#include "calc/ranking.hpp"
#include "tests/support/design_request.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using calc::Alignment;
using calc::Series;

// Checks calc::bestCandidates against a slow reference that keeps everything. everyCandidate
// measures each build from calc::candidateBuilds into a Measured and sorts the lot by orderKey;
// the parameterised test then takes from it the part-keeping subset and hands both lists to
// expectFirst, which compares them with the bounded results position by position. The reference
// shares the candidate generator and the measuring functions with the code under test, so what is
// checked is the selection, its order and the truncation flag, not the measurements themselves.
struct Measured {
    calc::BuildParts parts;
    int partsOutside;
    double error; // magnitude, in %
    bool keepsTyped;
};

// The walking order written out: fewer parts outside, the smaller error, then the values.
auto orderKey(const Measured& m) {
    // Optional parts need a place in the order too. A missing one becomes (0, -1), which sorts
    // ahead of a part with a positive value; missing stage pairs become four zeros for the same
    // reason.
    const auto doubled = [](const std::optional<calc::DoubledPart>& part) {
        return part ? std::pair(part->value, double(part->madeAs)) : std::pair(0.0, -1.0);
    };
    const auto pairs = [](const std::optional<calc::StagePairs>& p) {
        return p ? std::array{(*p)[0].feedback, (*p)[0].ground, (*p)[1].feedback, (*p)[1].ground}
                 : std::array{0.0, 0.0, 0.0, 0.0};
    };
    // Tuples compare from left to right, so a build with no part outside and an error of 3 % comes
    // before one with a part outside and 0.1 %. The part values at the end settle equal errors:
    // std::sort does not keep the order of ties, and the comparison by position needs one definite
    // order.
    return std::tuple(m.partsOutside, m.error, m.parts.ohms, m.parts.farads,
                      doubled(m.parts.doubleC), doubled(m.parts.doubleR), pairs(m.parts.lowPairs),
                      pairs(m.parts.highPairs));
}

// Every candidate with finite -6 dB points and error, sorted.
std::vector<Measured> everyCandidate(const calc::DesignRequest& request) {
    const double target = request.target.frequencyHz;
    // The computed box names the value that was worked out, so the typed part is the other one: a
    // computed capacitance means the resistance was typed. With no computed box this is 0, and so
    // is `part` in the loop, which makes every candidate count as keeping the typed part.
    const double typed = !request.computed ? 0
                         : *request.computed == calc::Box::Capacitance
                             ? request.target.resistanceOhms
                             : request.target.capacitanceFarads;
    std::vector<Measured> all;
    for (const calc::BuildParts& parts : calc::candidateBuilds(request)) {
        const calc::SectionPoints points = calc::nominalMinus6Hertz(parts, request.alignment);
        const double error = calc::errorPercent(points.lowHertz, points.highHertz, target);
        // A NaN error would also break the sort, as it compares false with everything and leaves
        // no consistent order.
        if (!std::isfinite(points.lowHertz) || !std::isfinite(points.highHertz) ||
            !std::isfinite(error)) {
            continue;
        }
        const double part = !request.computed                             ? 0
                            : *request.computed == calc::Box::Capacitance ? parts.ohms
                                                                          : parts.farads;
        // The match is exact, without a tolerance, so a candidate counts only when it carries the
        // very double of the request.
        all.push_back({parts, calc::rangeFit(parts).partsOutside, std::fabs(error), part == typed});
    }
    std::sort(all.begin(), all.end(),
              [](const Measured& a, const Measured& b) { return orderKey(a) < orderKey(b); });
    return all;
}

// The size check comes first because a failed ASSERT returns from this function, so the loop
// cannot index past either list. Errors are compared by magnitude; their sign is not checked.
void expectFirst(const std::vector<calc::Candidate>& kept, const std::vector<Measured>& expected,
                 std::size_t capacity, const std::string& which) {
    ASSERT_EQ(kept.size(), std::min(capacity, expected.size())) << which;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].parts, expected[i].parts) << which << " " << i;
        EXPECT_EQ(std::fabs(kept[i].errorPercent), expected[i].error) << which << " " << i;
        EXPECT_EQ(kept[i].fit.partsOutside, expected[i].partsOutside) << which << " " << i;
        EXPECT_EQ(kept[i].keptTyped, expected[i].keepsTyped) << which << " " << i;
    }
}

struct BoundCase {
    const char* name;
    const char* frequency;
    const char* kiloohms;
    const char* nanofarads;
    calc::PartSeries series;
    Alignment alignment;
    std::size_t capacity;
};

class BestCandidates : public testing::TestWithParam<BoundCase> {};

TEST_P(BestCandidates, AreTheFirstOfEveryCandidateSorted) {
    const BoundCase& c = GetParam();
    const calc::DesignRequest request =
        support::request(c.frequency, c.kiloohms, c.nanofarads, c.series, c.alignment);
    const std::vector<Measured> all = everyCandidate(request);
    // Without this, a request with no candidates would pass by comparing empty lists.
    ASSERT_FALSE(all.empty());
    std::vector<Measured> keeping;
    std::copy_if(all.begin(), all.end(), std::back_inserter(keeping),
                 [](const Measured& m) { return m.keepsTyped; });
    // Each list is bounded by itself. With a capacity of 1 and a best candidate that does not keep
    // the typed part, `all` holds that candidate while `kept` must still hold the first one that
    // does. The flag depends on the full list alone: two candidates are truncated at capacity 1 (2
    // > 1) but not at capacity 2.
    const calc::CandidateSet set = calc::bestCandidates(request, calc::typedWindow, c.capacity);
    expectFirst(set.all, all, c.capacity, "all");
    expectFirst(set.kept, keeping, c.capacity, "kept");
    EXPECT_EQ(set.truncated, all.size() > c.capacity);
}

// No list can be longer than this, so the whole sorted reference is expected back and `truncated`
// has to be false.
constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();
constexpr calc::PartSeries e24e12{Series::E24, Series::E12};

INSTANTIATE_TEST_SUITE_P(
    Requests, BestCandidates,
    testing::Values(
        BoundCase{"OneKept", "1000", "10", "", e24e12, Alignment::TwentyFourDb, 1},
        BoundCase{"FiveKept", "1000", "10", "", e24e12, Alignment::TwentyFourDb, 5},
        BoundCase{"ManyKept", "1000", "10", "", e24e12, Alignment::TwentyFourDb, 1024},
        BoundCase{"AllKept", "1000", "10", "", e24e12, Alignment::TwentyFourDb, unbounded},
        BoundCase{"CapacitorTyped",
                  "2500",
                  "",
                  "4.7",
                  {Series::E12, Series::E6},
                  Alignment::TwelveDb,
                  40},
        BoundCase{"FortyEight",
                  "192",
                  "22",
                  "",
                  {Series::E12, Series::E12},
                  Alignment::FortyEightDb,
                  300},
        BoundCase{"BothTypedOneLetGo", "", "10", "47", e24e12, Alignment::TwentyFourDb, 1},
        BoundCase{"BothTypedJustFit", "", "10", "47", e24e12, Alignment::TwentyFourDb, 2}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

} // namespace
