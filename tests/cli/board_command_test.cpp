// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the --crossover board command in process through cli::run and checks its exit status, which
// stream it writes to and a telling piece of the text. Each table row is a command line with the
// outcome it must have, and one parameterized test handles successes and failures on separate
// paths. The rows cover the kinds of output a board has, the limits on its values and the options
// that cannot go together.
struct BoardRun {
    const char* name;
    std::vector<std::string_view> arguments;
    // In these rows 1 means the options were understood but no such board can be made, as with
    // points 3000,300, and 2 means the command line itself is wrong, as with 300;3000.
    int status;
    const char* says; // in stderr where the status is not 0, in stdout where it is
};

class BoardCommand : public testing::TestWithParam<BoardRun> {};

TEST_P(BoardCommand, AnswersWithTheRightStatusAndOneClearMessage) {
    const BoardRun& c = GetParam();
    std::string out;
    std::string err;
    const int status = cli::run(c.arguments, out, err);
    EXPECT_EQ(status, c.status) << err;
    if (c.status == 0) {
        // A success has to leave stderr empty, so a note about the board, such as points closer
        // than an octave, is expected in stdout with the rest of the answer.
        EXPECT_EQ(err, "");
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        return;
    }
    // A failure must print no part of a board, or a script reading stdout could take it for a
    // result. If stderr had no line feed, find would give npos and the search below would cover
    // the whole text.
    EXPECT_EQ(out, "");
    // One message, on the first line.
    EXPECT_NE(err.substr(0, err.find('\n')).find(c.says), std::string::npos) << err;
}

// N points make N + 1 bands, so 300,3000 is a 3-way board and --invert 4 names a band it lacks.
// The points 300 and 500 are a factor of 1.67 apart, under the 2 of an octave, which is noted but
// not refused. Extremes are tried on both sides: 1e-300 with 1e300 must still work, while
// 5.2285976390766e-310 is above 0 but below the smallest normal double, so it gets past the "above
// 0" rule and fails with a different message.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardCommand,
    testing::Values(
        BoardRun{"ThreeWay", {"--crossover", "300,3000"}, 0, "3-way crossover board"},
        BoardRun{"OnePointIsTheTwoWayBoard", {"--crossover=1000"}, 0, "2-way crossover board"},
        BoardRun{
            "PointsWithinAnOctaveAreNoted", {"--crossover", "300,500"}, 0, "closer than an octave"},
        BoardRun{"Bom", {"--crossover", "300,3000", "--bom"}, 0, "reference,kind,value"},
        BoardRun{"BomTable",
                 {"--crossover", "300,3000", "--bom", "--format", "table"},
                 0,
                 "Bill of materials: "},
        BoardRun{"BomJson",
                 {"--crossover", "300,3000", "--bom", "--format", "json"},
                 0,
                 "{\n  \"lines\": ["},
        BoardRun{"FormatWithSpice",
                 {"--crossover", "300", "--spice", "--format", "json"},
                 2,
                 "--format goes with the board's table or --bom"},
        BoardRun{"PointsSixHundredDecadesApart",
                 {"--crossover", "1e-300,1e300", "--format", "json"},
                 0,
                 "\"ways\": 3"},
        BoardRun{"ResponseColumns",
                 {"--crossover", "300,3000", "--response"},
                 0,
                 "frequency,band1_db,band1_deg,band2_db,band2_deg,band3_db,band3_deg,sum_db,"
                 "sum_deg,sum_delay_s\n"},
        BoardRun{"JsonSaysCompensated",
                 {"--crossover", "300,3000", "--no-compensation", "--format", "json"},
                 0,
                 "\"compensated\": false"},
        BoardRun{"Help", {"--crossover", "300", "--help"}, 0, "--crossover"},
        BoardRun{"Version", {"--version", "--crossover", "300"}, 0, "tarnwick-calc "},
        BoardRun{"NotIncreasing", {"--crossover", "3000,300"}, 1, "must increase"},
        BoardRun{"Equal", {"--crossover", "300,300"}, 1, "must increase"},
        BoardRun{"FourPoints", {"--crossover", "80,500,3500,9000"}, 1, "at most 3"},
        BoardRun{"AlignmentCount",
                 {"--crossover", "300,3000", "--alignment", "24,24,24"},
                 1,
                 "one alignment for all points or one per point"},
        BoardRun{"LevelAbove", {"--crossover", "300,3000", "--level", "0,1,0"}, 1, "band 2"},
        BoardRun{"LevelBelow", {"--crossover", "300,3000", "--level", "0,0,-31"}, 1, "-30 dB"},
        BoardRun{"LevelCount", {"--crossover", "300,3000", "--level", "0,0"}, 1, "per band"},
        BoardRun{"NoSuchBand", {"--crossover", "300,3000", "--invert", "4"}, 1, "no band 4"},
        BoardRun{"ZeroPoint", {"--crossover", "0,3000"}, 1, "above 0"},
        BoardRun{"PointWhoseStagesUnderflow",
                 {"--crossover", "5.2285976390766e-310", "--snap", "E48"},
                 1,
                 "too large or too small"},
        BoardRun{"ZeroResistance", {"--crossover", "300", "--resistance", "0"}, 1, "above 0"},
        BoardRun{"BuildNotListed",
                 {"--crossover", "300", "--snap", "E24", "--build", "9"},
                 1,
                 "not among those listed"},
        BoardRun{"WithFrequency",
                 {"--crossover", "300,3000", "--frequency", "1000"},
                 2,
                 "one of --crossover and --frequency"},
        BoardRun{"FrequencyFirst",
                 {"--frequency", "1000", "--crossover", "300"},
                 2,
                 "one of --crossover and --frequency"},
        BoardRun{"NotAList", {"--crossover", "300;3000"}, 2, "--crossover must be"},
        BoardRun{"BadAlignment", {"--crossover", "300", "--alignment", "36"}, 2, "12, 24 or 48"},
        BoardRun{"TwoOutputs", {"--crossover", "300", "--spice", "--bom"}, 2, "choose one"},
        BoardRun{"ToleranceAlone",
                 {"--crossover", "300", "--tolerance", "1,5"},
                 1,
                 "needs standard parts"},
        BoardRun{"BothParts",
                 {"--crossover", "300", "--resistance", "10", "--capacitance", "10"},
                 2,
                 "one of --resistance and --capacitance"},
        BoardRun{"Unknown", {"--crossover", "300", "--section", "low"}, 2, "unknown option"},
        BoardRun{"MissingValue", {"--crossover"}, 2, "--crossover needs a value"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
