// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/design_text.hpp"
#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

namespace {

using calc::Alignment;
using calc::Box;
using calc::Series;

struct GoldenCase {
    const char* frequency;
    const char* resistance;
    const char* capacitance;
    Alignment alignment;
    calc::PartSeries series;
    std::optional<calc::Tolerances> tolerances;
    bool json;
    const char* text;
};

class Golden : public testing::TestWithParam<GoldenCase> {};

// Whole texts, checked by hand against the closed forms: 1 / (2 pi sqrt 2 R C) is 937.83 Hz
// for 10 kOhms and 12 nF, and 1 / (2 pi R C) is 994.72 Hz for 16 kOhms and 10 nF.
TEST_P(Golden, TheTextIsAsPrinted) {
    const GoldenCase& c = GetParam();
    const calc::Entries entries{c.frequency, c.resistance, c.capacitance};
    const calc::DesignRequest request{calc::calculate(entries, c.alignment).value(),
                                      calc::snappedPart(entries),
                                      c.series,
                                      c.alignment,
                                      c.tolerances,
                                      5};
    const auto builds = calc::designCrossovers(request);
    ASSERT_TRUE(builds.ok());
    EXPECT_EQ(c.json ? calc::designJson(request, builds.value())
                     : calc::designTable(request, builds.value()),
              c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, Golden,
    testing::Values(
        GoldenCase{
            "1000",
            "10",
            "",
            Alignment::TwentyFourDb,
            {Series::E12, Series::E12},
            std::nullopt,
            false,
            R"(Crossovers from standard parts for 1000 Hz, 24 dB/octave: C from E12, R 10 kOhms as given
Best first: a flat sum (ripple at most 0.1 dB), then the smaller crossing error.

 #  R           C          2C                 2R                  Q low           Q high          LP -6 dB   HP -6 dB   error    ripple
 1  10 kOhms    12 nF      24 nF (C || C)     20 kOhms (R + R)    0.7071, 0.7071  0.7071, 0.7071  937.83 Hz  937.83 Hz  -6.217%  0.00 dB
 2  10 kOhms    10 nF      20 nF (C || C)     20 kOhms (R + R)    0.7071, 0.7071  0.7071, 0.7071  1125.4 Hz  1125.4 Hz  +12.54%  0.00 dB
 3  10 kOhms    15 nF      30 nF (C || C)     20 kOhms (R + R)    0.7071, 0.7071  0.7071, 0.7071  750.26 Hz  750.26 Hz  -24.974% 0.00 dB
 4  10 kOhms    8.2 nF     16.4 nF (C || C)   20 kOhms (R + R)    0.7071, 0.7071  0.7071, 0.7071  1372.43 Hz 1372.43 Hz +37.243% 0.00 dB
 5  10 kOhms    18 nF      36 nF (C || C)     20 kOhms (R + R)    0.7071, 0.7071  0.7071, 0.7071  625.22 Hz  625.22 Hz  -37.478% 0.00 dB
)"},
        GoldenCase{
            "1000",
            "",
            "10",
            Alignment::TwelveDb,
            {Series::E24, Series::E24},
            calc::Tolerances{1, 5},
            false,
            R"(Crossovers from standard parts for 1000 Hz, 12 dB/octave: R from E24, C 10 nF as given
Best first: a flat sum (ripple at most 0.1 dB), then the smaller crossing error.

 #  R           C          Q low   Q high  LP -6 dB   HP -6 dB   error    ripple
 1  16 kOhms    10 nF      0.5     0.5     994.72 Hz  994.72 Hz  -0.528%  0.00 dB
    5/50/95 %: LP -6 dB 951.56/994.39/1042.02 Hz, HP -6 dB 960.49/995.49/1030.66 Hz, ripple 0.03/0.13/0.3 dB
 2  15 kOhms    10 nF      0.5     0.5     1061.03 Hz 1061.03 Hz +6.103%  0.00 dB
    5/50/95 %: LP -6 dB 1014.99/1060.68/1111.49 Hz, HP -6 dB 1024.53/1061.86/1099.37 Hz, ripple 0.03/0.13/0.3 dB
 3  18 kOhms    10 nF      0.5     0.5     884.19 Hz  884.19 Hz  -11.581% 0.00 dB
    5/50/95 %: LP -6 dB 845.83/883.9/926.24 Hz, HP -6 dB 853.77/884.88/916.14 Hz, ripple 0.03/0.13/0.3 dB
 4  20 kOhms    10 nF      0.5     0.5     795.77 Hz  795.77 Hz  -20.423% 0.00 dB
    5/50/95 %: LP -6 dB 761.25/795.51/833.62 Hz, HP -6 dB 768.4/796.39/824.53 Hz, ripple 0.03/0.13/0.3 dB
 5  13 kOhms    10 nF      0.5     0.5     1224.27 Hz 1224.27 Hz +22.427% 0.00 dB
    5/50/95 %: LP -6 dB 1171.15/1223.87/1282.49 Hz, HP -6 dB 1182.15/1225.22/1268.5 Hz, ripple 0.03/0.13/0.3 dB

Spread: percentiles of 10000 crossovers with each part drawn within 1 % (R) and 5 % (C).
)"},
        GoldenCase{
            "1000",
            "10",
            "",
            Alignment::TwelveDb,
            {Series::E12, Series::E24},
            std::nullopt,
            true,
            R"({"target_hz": 1000, "alignment": 12, "given": {"part": "resistance", "value": 10000}, "series": {"r": "E12", "c": "E24"}, "tolerance_pct": null, "builds": [{"r_ohms": 10000, "c_farads": 1.6e-08, "double_c": null, "double_r": null, "q_low": [0.5], "q_high": [0.5], "low_minus6_hz": 994.7183943243458, "high_minus6_hz": 994.7183943243458, "crossing_error_pct": -0.5281605675654192, "sum_ripple_db": 3.857309866213147e-15, "spread": null}, {"r_ohms": 10000, "c_farads": 1.5e-08, "double_c": null, "double_r": null, "q_low": [0.5], "q_high": [0.5], "low_minus6_hz": 1061.0329539459688, "high_minus6_hz": 1061.0329539459688, "crossing_error_pct": 6.103295394596875, "sum_ripple_db": 3.857309866213147e-15, "spread": null}, {"r_ohms": 10000, "c_farads": 1.8e-08, "double_c": null, "double_r": null, "q_low": [0.5], "q_high": [0.5], "low_minus6_hz": 884.1941282883071, "high_minus6_hz": 884.1941282883071, "crossing_error_pct": -11.580587171169293, "sum_ripple_db": 3.857309866213147e-15, "spread": null}, {"r_ohms": 10000, "c_farads": 2e-08, "double_c": null, "double_r": null, "q_low": [0.5], "q_high": [0.5], "low_minus6_hz": 795.7747154594767, "high_minus6_hz": 795.7747154594767, "crossing_error_pct": -20.422528454052326, "sum_ripple_db": 3.857309866213147e-15, "spread": null}, {"r_ohms": 10000, "c_farads": 1.3e-08, "double_c": null, "double_r": null, "q_low": [0.5], "q_high": [0.5], "low_minus6_hz": 1224.2687930145794, "high_minus6_hz": 1224.2687930145794, "crossing_error_pct": 22.426879301457937, "sum_ripple_db": 3.857309866213147e-15, "spread": null}]}
)"},
        GoldenCase{
            "",
            "10",
            "10",
            Alignment::TwentyFourDb,
            {Series::E24, Series::E6},
            calc::Tolerances{1, 1},
            true,
            R"({"target_hz": 1125.395395346336, "alignment": 24, "given": {"part": "none", "value": null}, "series": {"r": "E24", "c": "E6"}, "tolerance_pct": {"r": 1, "c": 1}, "builds": [], "note": "The frequency was computed from the resistance and capacitance as given, so there is no part to snap."}
)"}),
    [](const testing::TestParamInfo<GoldenCase>& info) {
        const GoldenCase& c = info.param;
        return support::testName(info.index,
                                 {support::entriesWords(c.frequency, c.resistance, c.capacitance),
                                  support::alignmentName(c.alignment), c.json ? "json" : "table"});
    });

TEST(WithPrefix, RoundsUpIntoTheNextPrefix) {
    EXPECT_EQ(calc::withPrefix(999.6e3, "Ohms"), "1 MOhms");
    EXPECT_EQ(calc::withPrefix(999.4e3, "Ohms"), "999.4 kOhms");
    EXPECT_EQ(calc::withPrefix(11.2539e-9, "F"), "11.254 nF");
    EXPECT_EQ(calc::withPrefix(1e155, "Ohms"), "1e+155 Ohms");
    EXPECT_EQ(calc::withPrefix(1.0999999999999999e-159, "F"), "1.1e-159 F");
}

} // namespace
