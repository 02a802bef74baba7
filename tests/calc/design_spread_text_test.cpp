// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a design with a spread: the CSV's spread columns against a golden within a
// tolerance, since their last digits differ from platform to platform, and a build whose every
// drawn crossover was left out, in each form.
#include "calc/design_text.hpp"
#include "tests/support/design_request.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

namespace {

using calc::Alignment;
using calc::Series;

// Empty parts are kept, so a text with n separators always gives n + 1 parts: "a,,b" gives "a", ""
// and "b", and an empty text gives one empty part. Column positions in the CSV depend on this, as
// an empty notes cell must not shift the cells after it.
std::vector<std::string> split(std::string_view text, char at) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(at, start)) != std::string_view::npos; start = end + 1) {
        parts.emplace_back(text.substr(start, end - start));
    }
    // What follows the last separator, which is empty when the text ends in one.
    parts.emplace_back(text.substr(start));
    return parts;
}

// Gives a number only if the whole text is one: "15000" is, while "pair", "" and "10kOhms" are
// not. from_chars ignores the locale, so a decimal point is read the same way everywhere.
std::optional<double> numberIn(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing `end` with the end of the text rejects a number that is followed by anything else.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Cells that are numbers, or lists of numbers, agree to 1e-9 of their size (and to 1e-9 where
// they are below 1, as the ripple of an exact build, a rounding error, is); others exactly.
void expectCellsAgree(const std::string& got, const std::string& want, const std::string& where) {
    // A cell may hold several figures, such as the two stage Qs, and each is compared by itself.
    // Prose goes the same way: in "keeps the typed 10 kOhms" the word 10 is compared as a number
    // and the others as text.
    const std::vector<std::string> gotWords = split(got, ' ');
    const std::vector<std::string> wantWords = split(want, ' ');
    // In a helper, ASSERT leaves only the helper. The calling test goes on to the next cell, so
    // one run reports all the cells that differ.
    ASSERT_EQ(gotWords.size(), wantWords.size()) << where << ": " << got;
    for (std::size_t i = 0; i < wantWords.size(); ++i) {
        const std::optional<double> g = numberIn(gotWords[i]);
        const std::optional<double> w = numberIn(wantWords[i]);
        if (g && w) {
            // For 1000.35 Hz the margin is about 1e-6 Hz. For a ripple of 9.6e-15 dB it is 1e-9,
            // so that pure rounding noise need not match.
            EXPECT_NEAR(*g, *w, 1e-9 * std::max(1.0, std::fabs(*w))) << where;
        } else {
            // Also taken when just one of the two is a number, which then fails as it should.
            EXPECT_EQ(gotWords[i], wantWords[i]) << where;
        }
    }
}

using support::request;

// 1000 Hz, 24 dB/octave, near 10 kOhms, 1 % resistors and 5 % capacitors, 1000 draws. Every
// crossing error differs from the others, so that no tie-break orders these rows.
constexpr std::string_view spreadGolden =
    R"(rank,r_ohms,c_farads,double_c_farads,double_c_made_as,double_r_ohms,double_r_made_as,q_low,q_high,low_minus6_hz,high_minus6_hz,crossing_error_pct,sum_ripple_db,practical,kept_typed,notes,spread_low_minus6_hz_p5,spread_low_minus6_hz_p50,spread_low_minus6_hz_p95,spread_high_minus6_hz_p5,spread_high_minus6_hz_p50,spread_high_minus6_hz_p95,spread_crossing_gap_pct_p5,spread_crossing_gap_pct_p50,spread_crossing_gap_pct_p95,spread_sum_ripple_db_p5,spread_sum_ripple_db_p50,spread_sum_ripple_db_p95,spread_left_out
1,7500,1.5e-08,3e-08,pair,15000,nearest,0.7071067811865476 0.7071067811865476,0.7071067811865476 0.7071067811865476,1000.3514623967849,1000.3514623967847,0.0351462396784882,9.643274665532861e-15,true,false,,967.0911720774535,1000.6939268294649,1036.4655375699374,977.5263845267777,1000.988037171652,1025.4254479496415,-4.216874308300952,0.08248221351281587,4.116090879707826,0.04736628328390857,0.18126139751882134,0.43163497094583697,0
2,24000,4.7e-09,9.4e-09,pair,48000,pair,0.7071067811865476 0.7071067811865476,0.7071067811865476 0.7071067811865476,997.6909531882827,997.6909531882825,-0.23090468117175078,8.678947198979575e-15,true,false,,964.3451762190371,997.7368981395673,1033.623791068646,974.2580867417812,998.438189893741,1022.8113370416263,-4.366085877039222,0.03691387649067792,4.338246879723353,0.04923995967385268,0.1804915945146608,0.4676235783360113,0
3,5100,2.2e-08,4.4e-08,pair,10200,pair,0.7071067811865476 0.7071067811865476,0.7071067811865476 0.7071067811865476,1003.0261989272576,1003.0261989272576,0.302619892725761,8.678947198979575e-15,true,false,,969.5021022950737,1003.072389573465,1039.1511910208828,979.468023034518,1003.7774315509283,1028.2809163840946,-4.389433929857621,0.03711127689976479,4.361446060898618,0.049240036035865464,0.18048849809679046,0.4676153831312935,0
4,20000,5.6e-09,1.12e-08,pair,40000,pair,0.7071067811865476 0.7071067811865476,0.7071067811865476 0.7071067811865476,1004.8173171396273,1004.8173171396273,0.48173171396273345,8.678947198979575e-15,true,false,,971.2333560491695,1004.8635902691323,1041.0068181477059,981.2170730756518,1005.5698912501259,1030.117132306209,-4.397272204732269,0.037177547037032355,4.369234357435751,0.04922713599653865,0.18048769496646905,0.4676123299418987,0
5,6200,1.8e-08,3.6e-08,pair,12400,pair,0.7071067811865476 0.7071067811865476,0.7071067811865476 0.7071067811865476,1008.4188128999845,1008.4188128999845,0.841881289998446,7.714619732426289e-15,true,false,,974.714479189133,1008.4652518830001,1044.7380253812128,984.7339801476081,1009.1740844087287,1033.8093084076647,-4.4130330370071285,0.03731079989393038,4.3848946956344586,0.04922693515960594,0.18049837032189192,0.467605875781604,0
6,10000,1.2e-08,2.4e-08,pair,20000,nearest,0.7071067811865476 0.7071067811865476,0.7071067811865476 0.7071067811865476,937.8294959969858,937.8294959969855,-6.217050400301446,8.678947198979575e-15,true,true,keeps the typed 10 kOhms,906.6479738226134,938.1505564026226,971.686441471816,916.4309854938527,938.4262848484234,961.3363574527882,-3.9533196640321573,0.07732707516826735,3.858835199725924,0.047356669163698246,0.18128788842963578,0.4317175510268128,0
)";

TEST(DesignCsv, TheSpreadColumnsAreAsGoldenAndTheNominalOnesAsTheClosedForm) {
    // The tolerances, the number of draws and the typed entries must stay as they are, since the
    // golden rows were made from them.
    const auto design =
        calc::designCrossovers(request("1000", "10", "", {Series::E24, Series::E12},
                                       Alignment::TwentyFourDb, calc::Tolerances{1, 5}, 1000));
    ASSERT_TRUE(design.ok());
    const std::string csv = calc::designCsv(design.value());
    // The final newline is checked and then cut off; left in, it would make `split` return an
    // empty extra row.
    ASSERT_TRUE(csv.ends_with('\n'));
    const std::vector<std::string> lines = split(csv.substr(0, csv.size() - 1), '\n');
    const std::vector<std::string> wanted =
        split(spreadGolden.substr(0, spreadGolden.size() - 1), '\n');
    // The loop below indexes both lists by the same row, so their lengths must agree first.
    ASSERT_EQ(lines.size(), wanted.size()) << csv;
    const std::vector<std::string> header = split(lines[0], ',');
    EXPECT_EQ(lines[0], wanted[0]) << "the header";
    // Sixteen nominal columns, twelve for three percentiles of four quantities, and the count left
    // out.
    ASSERT_EQ(header.size(), 29u);
    EXPECT_EQ(header.back(), "spread_left_out");
    for (std::size_t row = 1; row < lines.size(); ++row) {
        // A plain split at commas suffices because no cell in these rows contains one. If a note
        // brought one in, the cell count below would catch it.
        const std::vector<std::string> cells = split(lines[row], ',');
        const std::vector<std::string> want = split(wanted[row], ',');
        ASSERT_EQ(cells.size(), header.size()) << lines[row];
        ASSERT_EQ(want.size(), header.size()) << wanted[row];
        for (std::size_t column = 0; column < header.size(); ++column) {
            expectCellsAgree(cells[column], want[column],
                             "row " + std::to_string(row) + ", " + header[column]);
        }
        // Where 2C and 2R are pairs each stage is a Butterworth one of Q 1/sqrt 2, and the
        // crossover lies at 1 / (2 pi sqrt 2 R C).
        if (cells[4] == "pair" && cells[6] == "pair") {
            // The column numbers follow the header: 1 and 2 are R and C, 4 and 6 say how 2C and 2R
            // are made, 7 holds the low section's Qs, and 9 and 10 are the two -6 dB frequencies.
            // Row 2, with 24 kOhms and 4.7 nF, gives 1 / (2 pi sqrt 2 x 24000 x 4.7e-9), about
            // 997.69 Hz. This ties the golden to a formula, and not only to earlier output.
            const double ohms = std::stod(cells[1]);
            const double farads = std::stod(cells[2]);
            const double crossover = 1 / (2 * std::numbers::pi * std::sqrt(2.0) * ohms * farads);
            EXPECT_NEAR(std::stod(cells[9]), crossover, 1e-9 * crossover) << lines[row];
            EXPECT_NEAR(std::stod(cells[10]), crossover, 1e-9 * crossover) << lines[row];
            // The cell holds two Qs separated by a space; stod stops there, so this checks the
            // first one.
            EXPECT_NEAR(std::stod(cells[7]), std::sqrt(0.5), 1e-12) << lines[row];
        }
    }
}

// Every drawn crossover of build 1 left out: its figures are absent in every form and its note
// counts them.
TEST(DesignTexts, ABuildWithEveryDrawLeftOutHasNoSpreadFiguresAndSaysWhy) {
    const auto ranked =
        calc::designCrossovers(request("1000", "10", "", {Series::E12, Series::E24},
                                       Alignment::TwelveDb, calc::Tolerances{1, 5}, 50));
    ASSERT_TRUE(ranked.ok());
    // A copy, because the spread of one build is overwritten below.
    calc::Design design = ranked.value();
    ASSERT_GE(design.builds.size(), 2u);
    // Sets the state by hand instead of looking for parts that lead to it: 250 draws, all 250 left
    // out and no figures. The design itself was asked for 50 draws, so a text that says 250 must
    // have taken the count from the build's own spread. Build 2 keeps its real spread and serves
    // as the contrast.
    design.builds[0].spread = calc::Spread{250, 250, std::nullopt, {}};

    const calc::DesignTable table = calc::designTable(design);
    ASSERT_GE(table.rows.size(), 2u);
    // Cells and columns are matched by position in the loop below.
    ASSERT_EQ(table.rows[0].cells.size(), table.columns.size());
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        // The `spread` flag of a column picks out those that hold figures of the draws. They must
        // read "none" for build 1 and something else for build 2, which shows that the word comes
        // from the missing figures and not from the column.
        if (table.columns[column].spread) {
            EXPECT_EQ(table.rows[0].cells[column], "none") << table.columns[column].heading;
            EXPECT_NE(table.rows[1].cells[column], "none") << table.columns[column].heading;
        }
    }
    ASSERT_FALSE(table.rows[0].notes.empty());
    // The count comes after the build's other notes, here the one about the typed 10 kOhms.
    EXPECT_EQ(table.rows[0].notes.back(),
              "250 of 250 drawn crossovers left out: their figures are beyond a double");
    // In the table the notes of a build share one line and are joined by a semicolon.
    EXPECT_NE(calc::tableText(table).find("note: keeps the typed 10 kOhms; 250 of 250 drawn "
                                          "crossovers left out: their figures are beyond a "
                                          "double\n"),
              std::string::npos);

    // JSON keeps both counts and gives null for each figure, so a reader still finds every name.
    // The two raw strings are joined into one by the compiler.
    EXPECT_NE(calc::designJson(design).find(
                  R"("spread": {"draws": 250, "left_out": 250, "low_minus6_hz": null, )"
                  R"("high_minus6_hz": null, "crossing_gap_pct": null, "sum_ripple_db": null}})"),
              std::string::npos);

    const std::string csv = calc::designCsv(design);
    // The final newline is not cut here, so the last part may be empty. Only the header and the
    // first build are read, and neither is affected.
    const std::vector<std::string> lines = split(csv, '\n');
    ASSERT_GE(lines.size(), 3u);
    const std::vector<std::string> header = split(lines[0], ',');
    const std::vector<std::string> first = split(lines[1], ',');
    ASSERT_EQ(first.size(), header.size()) << lines[1];
    for (std::size_t column = 0; column < header.size(); ++column) {
        // The CSV leaves the figures empty where the table says "none" and the JSON null. The
        // count column shares the prefix but must keep its value, so it is excluded here and
        // checked last.
        if (header[column].starts_with("spread_") && header[column] != "spread_left_out") {
            EXPECT_EQ(first[column], "") << header[column];
        }
    }
    EXPECT_EQ(first.back(), "250");
}

} // namespace
