// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.hpp"
#include "tests/support/test_name.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// Checks the command line from argument parsing to printed output. Tests of parsing look at the
// request that parse returns, while the others call run, which captures the exit status and both
// streams without starting a process. A long table pins how answers and error messages begin, and
// further tests read response rows as numbers, probe the row limit of a sweep and check the layout
// of the usage text. Most expectations are exact text, so a change of wording in the program has
// to be made here too.
std::optional<cli::Request> parse(std::vector<std::string_view> arguments) {
    return cli::parseArguments(arguments).request;
}

// Keeps the status and both streams of one run together, so a failed check can print the stream
// that explains it.
struct Ran {
    int status;
    std::string out;
    std::string err;
};

// Calls the program in process with empty streams of its own, so nothing carries over from one run
// to the next. The views need to stay valid just for the call, and here they come from string
// literals.
Ran run(std::vector<std::string_view> arguments) {
    Ran ran{0, {}, {}};
    ran.status = cli::run(arguments, ran.out, ran.err);
    return ran;
}

// Makes the readable part of a test name from a command line: --frequency 1000 becomes "frequency
// 1000 ".
std::string argumentWords(const std::vector<std::string_view>& arguments) {
    std::string words;
    for (const std::string_view argument : arguments) {
        words += std::string(argument.starts_with("--") ? argument.substr(2) : argument) + ' ';
    }
    // Many rows share their first 60 characters, so this text alone does not tell them apart; the
    // row index is passed along with it where the names are made. The cut counts bytes, not
    // characters.
    return words.substr(0, 60);
}

// No arguments at all still parse into a request. That the calculation lacks its values is found
// later, at run time, and gives status 1 and not 2.
TEST(ParseArguments, DefaultsAreTwentyFourAndLowPass) {
    const auto request = parse({});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->alignment, calc::Alignment::TwentyFourDb);
    EXPECT_EQ(request->section, calc::Section::LowPass);
    // An option that was not given reads as empty text, the same as one given an empty value.
    EXPECT_EQ(request->frequency, "");
}

// Values are kept as typed, with no trimming and no number check at this stage, so a leading
// minus, an empty word and a single space all come through unchanged.
TEST(ParseArguments, TheWordAfterAnOptionIsAlwaysItsValue) {
    const auto request = parse({"--resistance", "-10", "--frequency", "", "--capacitance", " "});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->resistance, "-10");
    EXPECT_EQ(request->frequency, "");
    EXPECT_EQ(request->capacitance, " ");

    // --help is consumed as the frequency's value, so the help flag must stay off. Were it looked
    // for first, a value could switch the program into another mode.
    const auto flag = parse({"--frequency", "--help"});
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->frequency, "--help");
    EXPECT_FALSE(flag->help);
}

TEST(ParseArguments, TakesTheValueAfterAnEqualsSign) {
    const auto request = parse({"--frequency=1e3", "--resistance=", "--alignment=12",
                                "--section=high", "--tolerance=1,5", "--snap=E24,E12"});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->frequency, "1e3");
    // Nothing after the equals sign is an empty value, which differs from --frequency as the last
    // word with no value at all: that is refused with "needs a value".
    EXPECT_EQ(request->resistance, "");
    EXPECT_EQ(request->alignment, calc::Alignment::TwelveDb);
    EXPECT_EQ(request->section, calc::Section::HighPass);
    ASSERT_TRUE(request->tolerances);
    // The first percentage is for resistors and the second for capacitors, the same order in which
    // --snap takes its two series.
    EXPECT_EQ(request->tolerances->resistorPercent, 1);
    EXPECT_EQ(request->tolerances->capacitorPercent, 5);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(request->snap, (calc::PartSeries{calc::Series::E24, calc::Series::E12}));
}

// What a command line answers: its status and the start of each stream. Bad usage is status 2
// with the reason and the usage; a calculation that cannot be done is status 1.
struct RunCase {
    // Views of string literals, which last for the whole program, so the table can hold them
    // without copying.
    std::vector<std::string_view> arguments;
    int status;
    // Just the beginning is compared, so a row can pin a heading or the first figures without
    // repeating a whole table.
    const char* outStarts;
    const char* errStarts;
};

class Rules : public testing::TestWithParam<RunCase> {};

// Applies the same rules to each row: the exact status, the start of both streams, and the form a
// failure takes, which depends on whether the usage or the calculation was at fault.
TEST_P(Rules, AnswerWithTheRightStreamsAndStatus) {
    const RunCase& c = GetParam();
    const Ran ran = run(c.arguments);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_TRUE(ran.out.starts_with(c.outStarts)) << ran.out.substr(0, 300);
    EXPECT_TRUE(ran.err.starts_with(c.errStarts)) << ran.err.substr(0, 300);
    // The line feed in front requires the usage to begin on a line of its own after the message,
    // not to be run together with it.
    if (c.status == 2) {
        EXPECT_NE(ran.err.find("\nUsage: tarnwick-calc "), std::string::npos);
    }
    // A division by zero or an overflow would show up in the output as one of these words. The
    // search is for plain substrings and covers the --help row too, so the usage text cannot
    // contain a word such as "information".
    for (const char* garbage : {"inf", "nan"}) {
        EXPECT_EQ(ran.out.find(garbage), std::string::npos) << garbage;
    }
    // A failure is one line of message, then the usage where the usage was wrong.
    const std::size_t lineEnd = ran.err.find('\n');
    if (!ran.err.empty() && c.status == 1) {
        // The first line feed has to be the last character, which makes the message exactly one
        // line. With no line feed at all, npos + 1 wraps round to 0 and the check fails, as it
        // should.
        EXPECT_EQ(lineEnd + 1, ran.err.size()) << ran.err;
    }
}

// Limits are tried on both sides: tolerances of 0 and 50 pass while -1 and 51 fail, and 1000
// points per octave pass while 1001 fail. A build of 7 is beyond the option's range, status 2, but
// build 3 where 2 exist is status 1. The 1019834 rows follow from the sweep: 1e-7 to 1e300 is
// 1019.8319 octaves, so at 1000 points each there are steps 0 to 1019831, or 1019832 rows, plus
// one for the end and one for the target.
INSTANTIATE_TEST_SUITE_P(
    Table, Rules,
    testing::Values(
        // what each design aid prints
        RunCase{{"--frequency", "1000", "--resistance", "10"}, 0, "Frequency = 1000. Hz\n\n", ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E24,E12"},
                0,
                "Crossovers for 1000 Hz, 24 dB/octave: R from E24 near the typed 10 kOhms, C "
                "from E12\n",
                ""},
        RunCase{{"--resistance", "10", "--capacitance", "22", "--snap", "E24"},
                0,
                "Crossovers for 511.54 Hz, 24 dB/octave: R 10 kOhms and C 22 nF as typed, 2R "
                "from E24, 2C from E24\n",
                ""},
        RunCase{{"--resistance", "-10", "--capacitance", "22", "--snap", "E24"},
                1,
                "",
                "tarnwick-calc: The resistance must be above 0 to build a crossover.\n"},
        RunCase{{"--resistance", "10", "--capacitance", "10", "--snap", "E24", "--spice"},
                0,
                "* Tarnwick LR: 24 dB/octave crossover for 1125.",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--alignment", "48"},
                0,
                "Frequency = 1000. Hz\n\n  R = 10. k Ohms\n  C = 15.92 nF\nCf1 = 17.23 nF\n",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--alignment", "48", "--spice"},
                0,
                "* Tarnwick LR: 48 dB/octave low pass section, crossover 1000 Hz\n",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--format", "csv"},
                0,
                "rank,r_ohms,c_farads,double_c_farads,double_c_made_as,double_r_ohms,",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--alignment", "12", "--response",
                 "--to", "20"},
                0,
                "frequency,lp_db,lp_deg,hp_db,hp_deg,sum_hp_inverted_db,sum_hp_inverted_deg\n",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--response", "--points-per-octave",
                 "1", "--to", "20"},
                0,
                "frequency,lp_db,lp_deg,hp_db,hp_deg,sum_db,sum_deg\n10,",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--section", "high", "--spice"},
                0,
                "* Tarnwick LR: 24 dB/octave high pass section, crossover 1000 Hz\n",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E12", "--build", "5",
                 "--spice"},
                0,
                "* Tarnwick LR: 24 dB/octave crossover for 1000 Hz: R 8.2 kOhms, C 15 nF, 2C 30 "
                "nF (C || C), 2R 16.4 kOhms (R + R)\n",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E12", "--alignment", "12",
                 "--spice"},
                0,
                // 4.7 kOhms, nearer the typed 10 kOhms than 3.3 kOhms with 47 nF of the same
                // transfer function.
                "* Tarnwick LR: 12 dB/octave crossover for 1000 Hz: R 4.7 kOhms, C 33 nF\n"
                "* The high pass is wired inverted",
                ""},
        RunCase{{"--version"}, 0, "tarnwick-calc 1.4.0\n", ""},
        RunCase{{"--help"}, 0, "Usage: tarnwick-calc ", ""},
        // the series, tolerances and builds
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E7"},
                2,
                "",
                "tarnwick-calc: unknown series \"E7\": use E6, E12, E24, E48, E96 or E192"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E24,X"},
                2,
                "",
                "tarnwick-calc: unknown series"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--tolerance", "1"},
                2,
                "",
                "tarnwick-calc: the tolerance must be two percentages from 0 to 50"},
        RunCase{
            {"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--tolerance", "1,51"},
            2,
            "",
            "tarnwick-calc: the tolerance must be two percentages from 0 to 50"},
        RunCase{
            {"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--tolerance", "-1,5"},
            2,
            "",
            "tarnwick-calc: the tolerance must be two percentages from 0 to 50"},
        RunCase{
            {"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--tolerance", "50,50"},
            0,
            "Crossovers for 1000 Hz, 24 dB/octave: ",
            ""},
        RunCase{
            {"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--tolerance", "0,0"},
            0,
            "Crossovers for 1000 Hz, 24 dB/octave: ",
            ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--build", "7",
                 "--spice"},
                2,
                "",
                "tarnwick-calc: the build must be a whole number from 1 to 6"},
        RunCase{{"--resistance", "10", "--capacitance", "22", "--snap", "E24", "--build", "3",
                 "--spice"},
                1,
                "",
                "tarnwick-calc: only 2 crossovers could be built from standard parts\n"},
        // the bill of materials of the exact crossover and of a ranked build: 24 dB/octave,
        // each stage two resistors, two capacitors and a pair for 2C or 2R
        RunCase{{"--frequency", "1000", "--resistance", "10", "--bom"},
                0,
                "reference,kind,value,series,tolerance,quantity,band\n"
                "RL1a RL1b RL2a RL2b RH1f RH1ga RH1gb RH2f RH2ga RH2gb,R,10000,,,10,1 2\n",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E24,E12", "--tolerance",
                 "1,5", "--build", "2", "--bom", "--format", "table"},
                0,
                "Bill of materials: 10 resistors, 10 capacitors, 4 op-amps (2 dual packages)\n"
                "  10 x 24 kOhms, E24, 1 % (bands 1 2): ",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--alignment", "12", "--bom",
                 "--format", "json"},
                0,
                "{\n  \"lines\": [\n    {\"kind\": \"R\", \"value\": 10000, \"series\": null, "
                "\"tolerance_pct\": null, \"quantity\": 4, ",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--bom", "--spice"},
                2,
                "",
                "tarnwick-calc: choose one of --response, --spice and --bom"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--bom", "--save-design", "x"},
                2,
                "",
                "tarnwick-calc: --save-design writes the file and prints nothing"},
        // options that go only with others
        RunCase{{"--frequency", "1000", "--resistance", "10", "--format", "json"},
                2,
                "",
                "tarnwick-calc: --format goes with --snap"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--tolerance", "1,5"},
                2,
                "",
                "tarnwick-calc: --tolerance goes with --snap"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--build", "2"},
                2,
                "",
                "tarnwick-calc: --build goes with --snap and one of --response, --spice and --bom"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--build", "2", "--spice"},
                2,
                "",
                "tarnwick-calc: --build goes with --snap and one of --response, --spice and --bom"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--from", "100"},
                2,
                "",
                "tarnwick-calc: --from, --to and --points-per-octave go with --response"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--response", "--spice"},
                2,
                "",
                "tarnwick-calc: choose one of --response, --spice and --bom"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--format", "json",
                 "--spice"},
                2,
                "",
                "tarnwick-calc: --format json and csv go with --snap alone"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--format", "csv",
                 "--response"},
                2,
                "",
                "tarnwick-calc: --format json and csv go with --snap alone"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--format", "table",
                 "--response"},
                0,
                "frequency,",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--snap", "E24", "--tolerance", "1,5",
                 "--response"},
                2,
                "",
                "tarnwick-calc: --tolerance goes with the --snap table or JSON"},
        // the sweep
        RunCase{{"--frequency", "1000", "--resistance", "10", "--response", "--from", "-5"},
                2,
                "",
                "tarnwick-calc: --from must be a frequency above 0"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--response", "--from", "0"},
                2,
                "",
                "tarnwick-calc: --from must be a frequency above 0"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--response", "--to", "1e400"},
                2,
                "",
                "tarnwick-calc: --to is beyond the range of a double"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--response", "--from", "500", "--to",
                 "100"},
                2,
                "",
                "tarnwick-calc: the sweep must end above where it starts"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--response", "--from", "500", "--to",
                 "500"},
                2,
                "",
                "tarnwick-calc: the sweep must end above where it starts"},
        RunCase{
            {"--frequency", "1000", "--resistance", "10", "--response", "--points-per-octave", "0"},
            2,
            "",
            "tarnwick-calc: the points per octave must be a whole number from 1 to 1000"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--response", "--points-per-octave",
                 "1001"},
                2,
                "",
                "tarnwick-calc: the points per octave must be a whole number from 1 to 1000"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--response", "--points-per-octave",
                 "1000", "--from", "900", "--to", "1100"},
                0,
                "frequency,lp_db,lp_deg,hp_db,hp_deg,sum_db,sum_deg\n900,",
                ""},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--response", "--from", "1e-7",
                 "--to", "1e300", "--points-per-octave", "1000"},
                2,
                "",
                "tarnwick-calc: the sweep would have 1019834 rows, more than 100000"},
        RunCase{{"--frequency", "1000", "--resistance", "10", "--response", "--from", "1e-200",
                 "--to", "1e200"},
                0,
                "frequency,lp_db,lp_deg,hp_db,hp_deg,sum_db,sum_deg\n1e-200,",
                ""},
        // calculations that cannot be done
        RunCase{{"--frequency", "1000", "--response"},
                1,
                "",
                "tarnwick-calc: You must enter two values only."},
        RunCase{{"--frequency", "0", "--resistance", "10", "--spice"},
                1,
                "",
                "tarnwick-calc: The x'over frequency must be above 0.\n"},
        RunCase{{"--frequency", "1000", "--resistance", "-10", "--snap", "E24", "--format", "json"},
                1,
                "",
                "tarnwick-calc: The resistance must be above 0 to build a crossover.\n"},
        RunCase{{"--frequency", "1000", "--resistance", "-10", "--spice"},
                1,
                "",
                "tarnwick-calc: The resistance must be above 0 to build a crossover.\n"},
        RunCase{{"--frequency", "1000", "--resistance", "-10", "--alignment", "12"},
                0,
                "Frequency = 1000. Hz\n\n  R = -10. k Ohms\n  C = -15.92 nF\n",
                ""},
        RunCase{
            {"--frequency", "1000", "--resistance", "1e152", "--snap", "E24", "--format", "json"},
            0,
            "{\"target_hz\": 1000, \"alignment\": 24, \"high_pass_inverted\": false, "
            "\"given\": {\"part\": \"resistance\", \"value\": 1e+155, \"standard\": true}",
            ""},
        // plain bad usage
        RunCase{{"--frequency"}, 2, "", "tarnwick-calc: --frequency needs a value\n"},
        RunCase{{"1000"}, 2, "", "tarnwick-calc: unknown option \"1000\"\n"},
        RunCase{{"-f", "1000"}, 2, "", "tarnwick-calc: unknown option \"-f\"\n"},
        RunCase{
            {"--alignment", "18"}, 2, "", "tarnwick-calc: the alignment must be 12, 24 or 48\n"},
        RunCase{{"--alignment="}, 2, "", "tarnwick-calc: the alignment must be 12, 24 or 48\n"},
        RunCase{
            {"--alignment", "96"}, 2, "", "tarnwick-calc: the alignment must be 12, 24 or 48\n"},
        RunCase{{"--section=LOW"}, 2, "", "tarnwick-calc: the section must be low or high\n"},
        RunCase{{"--help=yes"}, 2, "", "tarnwick-calc: unknown option \"--help=yes\"\n"},
        // hostile arguments: one message line, cut between characters, invalid bytes escaped
        RunCase{{"--resistance", "10", "--capacitance", "-10", "--snap", "E96", "--response"},
                1,
                "",
                "tarnwick-calc: The capacitance must be above 0 to build a crossover.\n"},
        RunCase{{"--snap", "EEEEEEEEEEEEEEEEEEE\xc3\xa9\xc3\xa9"},
                2,
                "",
                "tarnwick-calc: unknown series \"EEEEEEEEEEEEEEEEEEE\xc3\xa9...\": use"},
        RunCase{
            {"--snap", "E\xff\xc3"}, 2, "", "tarnwick-calc: unknown series \"E\\xff\\xc3\": use"},
        RunCase{{"--\xe2\x82"}, 2, "", "tarnwick-calc: unknown option \"--\\xe2\\x82\"\n"},
        RunCase{{"--frequency", "1e-308", "--resistance", "3.3e5", "--snap", "E24,E12",
                 "--tolerance", "10,10", "--format", "json"},
                0,
                "{\"target_hz\": 1e-308,",
                ""}),
    [](const testing::TestParamInfo<RunCase>& info) {
        // The index goes in with the words because GoogleTest needs a different name for each row.
        return support::testName(info.index, {argumentWords(info.param.arguments)});
    });

// Reads the response back as numbers, since the heading and the first row alone would not show
// which parts each section was calculated from.
TEST(Response, TheChosenBuildDrivesBothSections) {
    // 1023 Hz, E12 resistors and E24 capacitors: both sections come from build 1, so each is
    // near -6 dB at the target and the sum is flat, where the section's label once rebuilt the
    // high pass 1.6 dB off.
    const Ran ran =
        run({"--frequency", "1023", "--resistance", "10", "--snap", "E12,E24", "--response"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    std::istringstream lines(ran.out);
    std::string line;
    // The header is read and dropped, so the loop below meets rows of numbers only.
    std::getline(lines, line);
    // The -6 dB checks run only on the target's row. Without this flag a response lacking that row
    // would skip them and still pass.
    bool sawTarget = false;
    while (std::getline(lines, line)) {
        double f, lowDb, lowDeg, highDb, highDeg, sumDb, sumDeg;
        char comma;
        std::istringstream fields(line);
        // Extraction into a char takes the comma between two numbers, in the column order
        // frequency, low pass, high pass, sum, with decibels before degrees.
        fields >> f >> comma >> lowDb >> comma >> lowDeg >> comma >> highDb >> comma >> highDeg >>
            comma >> sumDb >> comma >> sumDeg;
        // Holds for each row of the sweep and not just at the target, so a mismatch between the
        // sections shows up wherever it disturbs the sum.
        EXPECT_NEAR(sumDb, 0, 0.1) << line;
        // Comparing doubles for equality works here because 1023 is a whole number, which reads
        // back exactly. The sweep must have a row at the target itself, even where its regular
        // steps miss it.
        if (f == 1023) {
            sawTarget = true;
            // Half the amplitude is 20 × log10(0.5) = -6.02 dB. Two sections at that level and in
            // phase add up to 1, the 0 dB expected of the sum.
            EXPECT_NEAR(lowDb, -6.02, 0.05);
            EXPECT_NEAR(highDb, -6.02, 0.05);
        }
    }
    EXPECT_TRUE(sawTarget);
    // Pins the last row to the digit. 100000 Hz is 97.75 times the target, or 1.99 decades, and at
    // 80 dB per decade the low pass is down about 159.2 dB. That leaves the high pass to make up
    // the sum, and their angles agree: 1.658 - 360 = -358.342.
    EXPECT_TRUE(ran.out.ends_with("\n100000,-159.2070,-358.342,0.0000,1.658,0.0000,-358.342\n"))
        << ran.out.substr(ran.out.size() - 100);
}

// A sweep may have 100000 rows and no more. From 2000 Hz at 1000 points per octave, step k is
// 2000 × 2^(k / 1000) Hz; the target, 1000 Hz, lies outside. Ending between steps 99998 and
// 99999 gives those 99999 steps and the end; between steps 99999 and 100000, one more.
struct SweepLengthCase {
    // Kept as text because it is used twice, as the argument and as the start of the expected last
    // row. It must therefore be spelled the way the program prints the number, with e+33 and not
    // e33.
    const char* to;
    std::size_t rows; // 0: refused
};

class SweepLength : public testing::TestWithParam<SweepLengthCase> {};

// Tries both sides of the limit: the longest sweep allowed is printed in full, and one row more is
// refused before anything is printed.
TEST_P(SweepLength, IsAtMostOneHundredThousandRows) {
    const SweepLengthCase& c = GetParam();
    const Ran ran = run({"--frequency", "1000", "--resistance", "10", "--response", "--from",
                         "2000", "--to", c.to, "--points-per-octave", "1000"});
    // The refused sweep has steps 0 to 99999, which are 100000 rows, and its end makes the 100001
    // that the message must name. It counts as bad usage, status 2, like the other sweep errors.
    if (c.rows == 0) {
        EXPECT_EQ(ran.status, 2);
        EXPECT_EQ(ran.out, "");
        EXPECT_TRUE(ran.err.starts_with(
            "tarnwick-calc: the sweep would have 100001 rows, more than 100000:"))
            << ran.err.substr(0, 200);
        return;
    }
    ASSERT_EQ(ran.status, 0) << ran.err;
    // Counting line feeds counts rows, given that the last row ends with one too. The extra 1 is
    // the header.
    EXPECT_EQ(std::size_t(std::count(ran.out.begin(), ran.out.end(), '\n')), c.rows + 1)
        << "the rows and the header";
    // The first row must be the start frequency itself, directly after the header.
    EXPECT_TRUE(ran.out.starts_with("frequency,lp_db,lp_deg,hp_db,hp_deg,sum_db,sum_deg\n2000,"));
    // The line feed in front and the comma behind make the search match a whole first cell, so the
    // same digits inside another number do not count.
    std::string lastRow = "\n";
    lastRow += std::string(c.to) + ',';
    EXPECT_NE(ran.out.find(lastRow), std::string::npos) << "the end";
}

INSTANTIATE_TEST_SUITE_P(Ends, SweepLength,
                         testing::Values(SweepLengthCase{"2.5327e+33", 100000},
                                         SweepLengthCase{"2.5344e+33", 0}),
                         [](const testing::TestParamInfo<SweepLengthCase>& info) {
                             return support::testName(info.index, {info.param.to});
                         });

// Looks for each listed option at the start of a line, indented by two spaces, so a mention in the
// middle of a sentence is not enough. An option is held to this layout once it is in the list.
TEST(Usage, ExplainsEveryOption) {
    const std::string_view usage = cli::usage;
    // The character at the end of each entry closes the name or its placeholder: "--spice " would
    // not match a longer option that merely begins with --spice.
    for (const char* option :
         {"--snap SERIES ", "--format table|json|csv\n", "--tolerance R_PCT,C_PCT\n", "--build N ",
          "--response ", "--spice ", "--help ", "--version "}) {
        EXPECT_NE(usage.find(std::string("\n  ") + option), std::string_view::npos) << option;
    }
}

// Keeps the usage readable in a terminal 80 columns wide.
TEST(Usage, FitsEightyColumns) {
    std::istringstream lines{std::string(cli::usage)};
    for (std::string line; std::getline(lines, line);) {
        // The size is in bytes and excludes the line feed, which getline removes. A character
        // outside ASCII counts as more than one, so the limit is stricter for such a line.
        EXPECT_LE(line.size(), 80u) << line;
    }
}

} // namespace
