// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/build_metrics.hpp"
#include "calc/design_text.hpp"
#include "calc/number_text.hpp"
#include "calc/request.hpp"
#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

namespace {

using calc::Alignment;
using calc::Series;

// Pins the printed form of a crossover design, from the typed entries to the finished text. The
// golden cases send three typed strings through designRequest and designCrossovers, then through
// the table, JSON or CSV writer, and compare the whole text, so a change in parsing, ranking,
// arithmetic or layout shows up as a difference. The plain tests below them look at parts the
// whole texts cover less directly: the cells and notes of a DesignTable, and how numbers are
// written when they round up to a new prefix or lie far outside audio.
enum class Form { Table, Json, Csv };

// The first three members are typed text in Hz, kOhms and nF. In each case one of them is empty,
// and that is the quantity to be worked out: an empty frequency with 10 and 10 at 24 dB/octave
// gives the 1125.395 Hz of the fourth case.
struct GoldenCase {
    const char* frequency;
    const char* resistance;
    const char* capacitance;
    Alignment alignment;
    // Resistor series first, then the capacitor series: {E12, E24} prints as "r": "E12", "c":
    // "E24". Swapped, it would still compile, since both are of the same type.
    calc::PartSeries series;
    // In percent, R before C. With nullopt the spread is left out: null in the JSON, and no
    // 5/50/95 % lines in the table.
    std::optional<calc::Tolerances> tolerances;
    Form form;
    // The expected output to the last character, with the column padding and the final line break.
    // The raw strings therefore start right after the opening parenthesis and close on a line of
    // their own.
    const char* text;
};

class Golden : public testing::TestWithParam<GoldenCase> {};

// Whole texts, checked by hand against the closed forms: 1 / (2 pi sqrt 2 R C) is 937.83 Hz
// for 10 kOhms and 12 nF, and 1 / (2 pi R C) is 994.72 Hz for 16 kOhms and 10 nF.
TEST_P(Golden, TheTextIsAsPrinted) {
    const GoldenCase& c = GetParam();
    // The closing 5 is how many of the best builds are wanted. Fewer may come out: in the fourth
    // case both parts are typed, so just the way 2C is made is left to vary, and two builds are
    // printed.
    const calc::DesignRequest request =
        calc::designRequest({c.frequency, c.resistance, c.capacitance},
                            {c.alignment, c.series, c.tolerances, 5})
            .value();
    const auto design = calc::designCrossovers(request);
    // An assertion rather than an expectation, because the lines below read design.value().
    ASSERT_TRUE(design.ok());
    // JSON and CSV are written straight from the design, with values in ohms and farads at full
    // precision. The table takes two steps: designTable turns the numbers into text cells, and
    // tableText lines them up.
    const std::string text = c.form == Form::Json ? calc::designJson(design.value())
                             : c.form == Form::Csv
                                 ? calc::designCsv(design.value())
                                 : calc::tableText(calc::designTable(design.value()));
    // Equality to the last digit also covers rounding residue such as a ripple of
    // 3.857309866213147e-15 dB, so merely reordering the arithmetic can change the JSON and CSV
    // texts. The percentiles come from 10000 random draws and match only if the draws are the same
    // on each run.
    EXPECT_EQ(text, c.text);
    // Once the texts are equal, this and the next check speak about the expected text itself: they
    // stop a NaN or an infinity from being pasted in when a golden text is renewed.
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
}

// The cases cover a typed R, a typed C and both together. A doubled part is a single "nearest"
// part where the series has the value, as 20 kOhms in E24, and otherwise can be a pair, as 24 nF
// in E12. In the fourth case E6 has no 20 nF, so the pair ranks first and a single 22 nF second;
// its low-pass Q is sqrt(2.2) / 2 = 0.7416 and its error -0.226 %. The last case types 4.5 nF,
// which E12 lacks, and the build still keeps it. Builds with an equal R C product share a row
// through "also".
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
            Form::Table,
            R"(Crossovers for 1000 Hz, 24 dB/octave: R from E12 near the typed 10 kOhms, C from E12
Best first: parts within 1 kOhms to 200 kOhms and 100 pF to 10 uF, then a flat sum (ripple at most 0.1 dB), then the smaller crossing error.

 #  R          C      2C              2R                  Q low           Q high          LP -6 dB    HP -6 dB    error    ripple
 1  3.3 kOhms  33 nF  66 nF (C || C)  6.6 kOhms (R + R)   0.7071, 0.7071  0.7071, 0.7071  1033.42 Hz  1033.42 Hz  +3.342%  0.00 dB
 2  10 kOhms   12 nF  24 nF (C || C)  20 kOhms (R + R)    0.7071, 0.7071  0.7071, 0.7071  937.83 Hz   937.83 Hz   -6.217%  0.00 dB
    note: keeps the typed 10 kOhms; also 12 kOhms / 10 nF
 3  3.9 kOhms  27 nF  54 nF (C || C)  7.8 kOhms (R + R)   0.7071, 0.7071  0.7071, 0.7071  1068.75 Hz  1068.75 Hz  +6.875%  0.00 dB
    note: also 27 kOhms / 3.9 nF
 4  6.8 kOhms  18 nF  36 nF (C || C)  13.6 kOhms (R + R)  0.7071, 0.7071  0.7071, 0.7071  919.44 Hz   919.44 Hz   -8.056%  0.00 dB
    note: also 18 kOhms / 6.8 nF
 5  8.2 kOhms  15 nF  30 nF (C || C)  16.4 kOhms (R + R)  0.7071, 0.7071  0.7071, 0.7071  914.96 Hz   914.96 Hz   -8.504%  0.00 dB
    note: also 15 kOhms / 8.2 nF
)"},
        GoldenCase{
            "1000",
            "",
            "10",
            Alignment::TwelveDb,
            {Series::E24, Series::E24},
            calc::Tolerances{1, 5},
            Form::Table,
            R"(Crossovers for 1000 Hz, 12 dB/octave: C from E24 near the typed 10 nF, R from E24
The high pass is wired inverted: in phase, a 12 dB/octave pair cancels at the crossover.
Best first: parts within 1 kOhms to 200 kOhms and 100 pF to 10 uF, then a flat sum (ripple at most 0.1 dB), then the smaller crossing error.

 #  R         C       Q low  Q high  LP -6 dB    HP -6 dB    error    ripple
 1  16 kOhms  10 nF   0.5    0.5     994.72 Hz   994.72 Hz   -0.528%  0.00 dB
    5/50/95 %: LP -6 dB 951.56/994.39/1042.02 Hz, HP -6 dB 960.49/995.49/1030.66 Hz, HP - LP -5.947/0.043/5.877 %, ripple 0.03/0.13/0.3 dB
    note: keeps the typed 10 nF; also 10 kOhms / 16 nF
 2  13 kOhms  12 nF   0.5    0.5     1020.22 Hz  1020.22 Hz  +2.022%  0.00 dB
    5/50/95 %: LP -6 dB 975.96/1019.89/1068.74 Hz, HP -6 dB 985.12/1021.01/1057.08 Hz, HP - LP -6.099/0.044/6.027 %, ripple 0.03/0.13/0.3 dB
    note: also 12 kOhms / 13 nF
 3  24 kOhms  6.8 nF  0.5    0.5     975.21 Hz   975.21 Hz   -2.479%  0.00 dB
    5/50/95 %: LP -6 dB 932.9/974.89/1021.59 Hz, HP -6 dB 941.66/975.97/1010.45 Hz, HP - LP -5.83/0.042/5.761 %, ripple 0.03/0.13/0.3 dB
    note: also 6.8 kOhms / 24 nF
 4  33 kOhms  4.7 nF  0.5    0.5     1026.14 Hz  1026.14 Hz  +2.614%  0.00 dB
    5/50/95 %: LP -6 dB 981.62/1025.81/1074.94 Hz, HP -6 dB 990.84/1026.94/1063.22 Hz, HP - LP -6.135/0.045/6.062 %, ripple 0.03/0.13/0.3 dB
    note: also 47 kOhms / 3.3 nF
 5  36 kOhms  4.3 nF  0.5    0.5     1028.13 Hz  1028.13 Hz  +2.813%  0.00 dB
    5/50/95 %: LP -6 dB 983.52/1027.79/1077.02 Hz, HP -6 dB 992.76/1028.93/1065.28 Hz, HP - LP -6.147/0.045/6.074 %, ripple 0.03/0.13/0.3 dB
    note: also 43 kOhms / 3.6 nF

Spread: 5th, 50th and 95th percentiles of 10000 crossovers with each part drawn within 1 % (R) and 5 % (C); HP - LP is the gap between the -6 dB points in % of the target: above 0 the sum dips, below 0 it peaks.
)"},
        GoldenCase{
            "1000",
            "10",
            "",
            Alignment::TwelveDb,
            {Series::E12, Series::E24},
            std::nullopt,
            Form::Json,
            R"({"target_hz": 1000, "alignment": 12, "high_pass_inverted": true, "given": {"part": "resistance", "value": 10000, "standard": true}, "series": {"r": "E12", "c": "E24"}, "tolerance_pct": null, "notes": ["The high pass is wired inverted: in phase, a 12 dB/octave pair cancels at the crossover."], "builds": [{"r_ohms": 10000, "c_farads": 1.6e-08, "double_c": null, "double_r": null, "q_low": [0.5], "q_high": [0.5], "low_minus6_hz": 994.7183943243458, "high_minus6_hz": 994.7183943243458, "crossing_error_pct": -0.5281605675654192, "sum_ripple_db": 3.857309866213147e-15, "practical": true, "kept_typed": true, "notes": ["keeps the typed 10 kOhms"], "spread": null}, {"r_ohms": 12000, "c_farads": 1.3e-08, "double_c": null, "double_r": null, "q_low": [0.5], "q_high": [0.5], "low_minus6_hz": 1020.2239941788162, "high_minus6_hz": 1020.2239941788162, "crossing_error_pct": 2.0223994178816156, "sum_ripple_db": 3.857309866213147e-15, "practical": true, "kept_typed": false, "notes": [], "spread": null}, {"r_ohms": 6800, "c_farads": 2.4e-08, "double_c": null, "double_r": null, "q_low": [0.5], "q_high": [0.5], "low_minus6_hz": 975.2141120826919, "high_minus6_hz": 975.2141120826919, "crossing_error_pct": -2.478588791730806, "sum_ripple_db": 4.821637332766433e-15, "practical": true, "kept_typed": false, "notes": [], "spread": null}, {"r_ohms": 4700, "c_farads": 3.3e-08, "double_c": null, "double_r": null, "q_low": [0.5], "q_high": [0.5], "low_minus6_hz": 1026.144056040589, "high_minus6_hz": 1026.144056040589, "crossing_error_pct": 2.614405604058902, "sum_ripple_db": 3.857309866213147e-15, "practical": true, "kept_typed": false, "notes": ["also 3.3 kOhms / 47 nF"], "spread": null}, {"r_ohms": 18000, "c_farads": 9.1e-09, "double_c": null, "double_r": null, "q_low": [0.5], "q_high": [0.5], "low_minus6_hz": 971.6418992179202, "high_minus6_hz": 971.6418992179202, "crossing_error_pct": -2.835810078207976, "sum_ripple_db": 3.857309866213147e-15, "practical": true, "kept_typed": false, "notes": [], "spread": null}]}
)"},
        GoldenCase{
            "",
            "10",
            "10",
            Alignment::TwentyFourDb,
            {Series::E24, Series::E6},
            calc::Tolerances{1, 1},
            Form::Json,
            R"({"target_hz": 1125.395395346336, "alignment": 24, "high_pass_inverted": false, "given": {"part": "both", "value": null, "standard": true}, "series": {"r": "E24", "c": "E6"}, "tolerance_pct": {"r": 1, "c": 1}, "notes": [], "builds": [{"r_ohms": 10000, "c_farads": 1e-08, "double_c": {"farads": 2e-08, "made_as": "pair"}, "double_r": {"ohms": 20000, "made_as": "nearest"}, "q_low": [0.7071067811865476, 0.7071067811865476], "q_high": [0.7071067811865476, 0.7071067811865476], "low_minus6_hz": 1125.3953951963824, "high_minus6_hz": 1125.3953951963824, "crossing_error_pct": -1.3324527690082669e-08, "sum_ripple_db": 7.714619732426289e-15, "practical": true, "kept_typed": true, "notes": [], "spread": {"draws": 10000, "left_out": 0, "low_minus6_hz": [1115.9522121369127, 1125.4461897623487, 1134.6907718247796], "high_minus6_hz": [1116.2457366585497, 1125.4295315607228, 1134.8460807022261], "crossing_gap_pct": [-1.1514387846026812, 0.01724881336596766, 1.184996972998016], "sum_ripple_db": [0.01700163104955712, 0.056199438859788474, 0.12323824286768502]}}, {"r_ohms": 10000, "c_farads": 1e-08, "double_c": {"farads": 2.2e-08, "made_as": "nearest"}, "double_r": {"ohms": 20000, "made_as": "nearest"}, "q_low": [0.7416198487095662, 0.7416198487095662], "q_high": [0.7071067811865476, 0.7071067811865476], "low_minus6_hz": 1122.8515921512414, "high_minus6_hz": 1125.3953951963824, "crossing_error_pct": -0.22603639624025218, "sum_ripple_db": 0.4750244838441153, "practical": true, "kept_typed": true, "notes": [], "spread": {"draws": 10000, "left_out": 0, "low_minus6_hz": [1113.9519068864756, 1122.8113115728734, 1131.817688259195], "high_minus6_hz": [1116.0995118658009, 1125.4505121273269, 1134.8520412007197], "crossing_gap_pct": [-0.9248045992419639, 0.23494576800677253, 1.4011486034100233], "sum_ripple_db": [0.40723689805581365, 0.47864734717555746, 0.5522666229730007]}}]}
)"},
        GoldenCase{
            "2500",
            "",
            "4.5",
            Alignment::TwentyFourDb,
            {Series::E24, Series::E12},
            std::nullopt,
            Form::Csv,
            R"(rank,r_ohms,c_farads,double_c_farads,double_c_made_as,double_r_ohms,double_r_made_as,q_low,q_high,low_minus6_hz,high_minus6_hz,crossing_error_pct,sum_ripple_db,practical,kept_typed,notes
1,10000,4.5e-09,9e-09,pair,20000,nearest,0.7071067811865476 0.7071067811865476,0.7071067811865476 0.7071067811865476,2500.8786559919613,2500.878655991961,0.03514623967845182,9.643274665532861e-15,true,true,keeps the typed 4.5 nF; also 30 kOhms / 1.5 nF
2,8200,5.6e-09,1.12e-08,pair,16400,pair,0.7071067811865476 0.7071067811865476,0.7071067811865476 0.7071067811865476,2450.773944242993,2450.773944242993,-1.9690422302802835,6.750292265873005e-15,true,false,also 5.6 kOhms / 8.2 nF
3,20000,2.2e-09,4.4e-09,pair,40000,pair,0.7071067811865476 0.7071067811865476,0.7071067811865476 0.7071067811865476,2557.7168072645063,2557.7168072645063,2.308672290580253,6.750292265873005e-15,true,false,
4,6800,6.8e-09,1.36e-08,pair,13600,pair,0.7071067811865476 0.7071067811865476,0.7071067811865476 0.7071067811865476,2433.813570926433,2433.8135709264334,-2.647457162942683,7.714619732426289e-15,true,false,
5,12000,3.9e-09,7.8e-09,pair,24000,nearest,0.7071067811865476 0.7071067811865476,0.7071067811865476 0.7071067811865476,2404.691015376886,2404.691015376886,-3.8123593849245663,6.750292265873005e-15,true,false,also 3.9 kOhms / 12 nF
)"}),
    [](const testing::TestParamInfo<GoldenCase>& info) {
        // GoogleTest wants parameter names that are unique and made of letters, digits and
        // underscores. The entries cannot serve as they stand, as "4.5" has a dot and some are
        // empty, so they are turned into words first, and the index keeps the names apart.
        const GoldenCase& c = info.param;
        const char* form = c.form == Form::Json ? "json" : c.form == Form::Csv ? "csv" : "table";
        return support::testName(info.index,
                                 {support::entriesWords(c.frequency, c.resistance, c.capacitance),
                                  support::alignmentName(c.alignment), form});
    });

TEST(DesignTable, TheRowsHoldOneCellPerColumnAndTheNotes) {
    // 2500 Hz and 10 kOhms call for 4.50 nF, which E12 does not have. The nearest value, 4.7 nF,
    // puts the crossover at 2394.46 Hz, about 4.2 % low, so the typed resistor does not make the
    // best five.
    const calc::DesignRequest request =
        calc::designRequest(
            {"2500", "10", ""},
            {Alignment::TwentyFourDb, {Series::E24, Series::E12}, calc::Tolerances{1, 5}, 5})
            .value();
    const calc::DesignTable table = calc::designTable(calc::designCrossovers(request).value());
    // Five were asked for and six come back: the build with the typed part is added after the best
    // ones when it is not among them.
    ASSERT_EQ(table.rows.size(), 6u);
    // Ten columns from R to ripple, and four more for the spread, which are there because
    // tolerances are given: the two -6 dB points, the gap between them and the ripple. The rank is
    // not a cell, so index 0 is R.
    ASSERT_EQ(table.columns.size(), 14u);
    for (const calc::DesignRow& row : table.rows) {
        // Must hold before the cells are read by index below.
        ASSERT_EQ(row.cells.size(), table.columns.size());
    }
    // 30 kOhms times 1.5 nF is 45 microseconds, so the crossover is 1 / (2 pi sqrt 2 R C) =
    // 2500.88 Hz, which is 0.035 % above the target and matches the error in cell 8.
    EXPECT_EQ(table.rows[0].cells[0], "30 kOhms");
    EXPECT_EQ(table.rows[0].cells[1], "1.5 nF");
    EXPECT_EQ(table.rows[0].cells[8], "+0.035%");
    EXPECT_EQ(table.rows[5].notes, std::vector<std::string>{"keeps the typed 10 kOhms"});
    // The spread columns come last and carry a flag that tells them from the nominal ones; the
    // text table prints their values on a line of their own under the row.
    EXPECT_TRUE(table.columns.back().spread);
}

TEST(WithPrefix, RoundsUpIntoTheNextPrefix) {
    // 999.6 k moves up and reads 1 M instead of 1000 k, while 999.4 k keeps its prefix and its
    // decimal. The step therefore lies between the two.
    EXPECT_EQ(calc::withPrefix(999.6e3, "Ohms"), "1 MOhms");
    EXPECT_EQ(calc::withPrefix(999.4e3, "Ohms"), "999.4 kOhms");
    EXPECT_EQ(calc::withPrefix(11.2539e-9, "F"), "11.254 nF");
    // Sizes that no prefix reaches fall back to the exponent form with the bare unit. The next
    // line does the same at the small end, where the noise in the last digit must be rounded away
    // to 1.1.
    EXPECT_EQ(calc::withPrefix(1e155, "Ohms"), "1e+155 Ohms");
    EXPECT_EQ(calc::withPrefix(1.0999999999999999e-159, "F"), "1.1e-159 F");
}

// Frequencies far outside audio stay short and never read as 0 Hz.
TEST(DesignTable, FrequenciesBeyondTheFixedFormAreInTheExponentForm) {
    // The 2 is the number of decimals in the fixed form. 0.004 would become 0.00 with it, so more
    // digits are kept, and a true zero is the one value here that reads 0. In the exponent form
    // four significant digits remain and trailing zeros go: 1.00035e300 gives 1e+300.
    EXPECT_EQ(calc::readableText(2394.4567, 2), "2394.46");
    EXPECT_EQ(calc::readableText(0, 2), "0");
    EXPECT_EQ(calc::readableText(1.00035e300, 2), "1e+300");
    EXPECT_EQ(calc::readableText(1.2341e-308, 2), "1.234e-308");
    EXPECT_EQ(calc::readableText(0.004, 2), "0.004");

    // With 10 kOhms the exact capacitor is about 1.1e-305 F for the first frequency and 1.1e295 F
    // for the second. Both still fit a double, so the design itself must succeed.
    for (const char* frequency : {"1e300", "1e-300"}) {
        const calc::Entries entries{frequency, "10", ""};
        const auto exact = calc::calculate(entries, Alignment::TwentyFourDb);
        ASSERT_TRUE(exact.ok()) << frequency;
        // Filled in by position, without designRequest: the exact values, the part to be taken
        // from a series, the series of R and C, the slope, no tolerances and five builds. A new or
        // moved member in DesignRequest has to be followed here.
        const calc::DesignRequest request{exact.value(),
                                          calc::snappedPart(entries),
                                          {Series::E24, Series::E12},
                                          Alignment::TwentyFourDb,
                                          std::nullopt,
                                          5};
        const auto design = calc::designCrossovers(request);
        ASSERT_TRUE(design.ok()) << frequency;
        const calc::DesignTable table = calc::designTable(design.value());
        // Without a row the loops below would pass with nothing checked.
        ASSERT_FALSE(table.rows.empty());
        for (const calc::DesignRow& row : table.rows) {
            for (const std::string& cell : row.cells) {
                // In the fixed form 1e300 would take 301 digits before the point, and 1e-300 would
                // round to zero. The limit of 40 characters catches the first and the comparison
                // with "0 Hz" the second.
                EXPECT_LT(cell.size(), 40u) << frequency << ": " << cell;
                EXPECT_NE(cell, "0 Hz") << frequency;
            }
        }
    }
}

} // namespace
