// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-calc writes design files and shows them as it shows the same inputs given directly.
#include "tests/support/full_folder.hpp"
#include "tests/support/patient_wait.hpp"

#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// What one finished run of the program left behind; the tests below judge the program only through
// these three fields.
struct Ran {
    // Stays -1 when the program doesn't start, crashes or outlasts the wait. No test expects -1,
    // so such a run can't pass for a refusal with status 1 or 2.
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program once and blocks until it ends or the wait runs out. The arguments go over as a
// list with no shell between, so a path with a space stays one argument.
Ran tarnwickCalc(const QStringList& arguments) {
    QProcess process;
    process.start(TARNWICK_CALC_PATH, arguments);
    Ran run;
    // Both checks are needed: a crashed process has finished too, but its exit code means nothing.
    if (process.waitForFinished(support::patientWaitMs) &&
        process.exitStatus() == QProcess::NormalExit) {
        run.status = process.exitCode();
    }
    // Read even after a failed run, so that the assertions can print what the program said.
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// One request, split between what the design file has to carry and what is asked for at showing
// time. An empty `shown` asks for the default output.
struct RoundTrip {
    const char* name;
    QStringList inputs; // what is saved
    QStringList shown;  // what is asked of the saved file, and beside the inputs
};

// `--build 2` stands among the inputs, not in `shown`, so the run that opens the file isn't told
// the build and has to get it from there.
const RoundTrip roundTrips[] = {
    {"Table", {"--frequency", "1000", "--resistance", "10", "--snap", "E24,E12"}, {}},
    {"TableWithSpread",
     {"--frequency", "1000", "--resistance", "10", "--snap", "E24,E12", "--tolerance", "1,5"},
     {}},
    {"Json",
     {"--frequency", "2500", "--capacitance", "4.7", "--alignment", "12", "--snap", "E12"},
     {"--format", "json"}},
    {"Csv",
     {"--frequency", "192", "--resistance", "4.7", "--snap", "E24,E6", "--tolerance", "2,10"},
     {"--format", "csv"}},
    {"BothPartsTyped", {"--resistance", "10", "--capacitance", "11.25", "--snap", "E96"}, {}},
    {"FortyEightDbTable",
     {"--frequency", "1000", "--resistance", "10", "--alignment", "48", "--snap", "E24",
      "--tolerance", "1,5"},
     {}},
    {"FortyEightDbSnappedNetlist",
     {"--frequency", "2500", "--capacitance", "4.7", "--alignment", "48", "--snap", "E24,E12",
      "--build", "2"},
     {"--spice"}},
    {"ExactValues", {"--frequency", "1000", "--resistance", "10", "--section", "high"}, {}},
    {"SectionNetlist",
     {"--frequency", "1000", "--resistance", "10", "--section", "high"},
     {"--spice"}},
    {"FortyEightDbExactNetlist",
     {"--frequency", "1000", "--resistance", "10", "--alignment", "48"},
     {"--spice"}},
    {"BillOfTheChosenBuild",
     {"--frequency", "1000", "--resistance", "10", "--snap", "E24,E12", "--tolerance", "1,5",
      "--build", "2"},
     {"--bom", "--format", "table"}},
    {"ResponseOfTheChosenBuild",
     {"--frequency", "800", "--resistance", "22", "--snap", "E24,E12"},
     {"--response", "--points-per-octave", "3"}},
};

class DesignFileRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Runs the program three times: to save the inputs, to show them directly, and to show the saved
// file. No expected text is kept here, so a change of layout that reaches both ways of showing
// still passes.
TEST_P(DesignFileRoundTrip, ShowsWhatTheSameInputsShow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The space and the ü make the case fail if the path is split or loses its encoding on the way
    // to the program or the disk.
    const QString file = folder.filePath("design ü.tarnwick");
    const Ran saved = tarnwickCalc(GetParam().inputs + QStringList{"--save-design", file});
    // Stops here on failure, since the last run needs the file.
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "") << "saving prints nothing";
    // This run is the yardstick, so it has to succeed before its output is worth comparing.
    const Ran direct = tarnwickCalc(GetParam().inputs + GetParam().shown);
    ASSERT_EQ(direct.status, 0) << direct.err;
    const Ran shown = tarnwickCalc(QStringList{"--design", file} + GetParam().shown);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, direct.out);
}

// The third argument names each case after its row, and googletest wants those names unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Requests, DesignFileRoundTrip, testing::ValuesIn(roundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesignFileProcess, TheChosenBuildIsTheNetlistsAndTheSavedFileIsTheOneWritten) {
    QTemporaryDir folder;
    const QString file = folder.filePath("build3.tarnwick");
    const QStringList inputs = {"--frequency", "1000", "--resistance", "10", "--snap", "E24,E12"};
    ASSERT_EQ(tarnwickCalc(inputs + QStringList{"--build", "3", "--save-design", file}).status, 0);
    const Ran shown = tarnwickCalc({"--design", file, "--spice"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The file alone has to bring back build 3, as no `--build` is given beside `--design`.
    EXPECT_EQ(shown.out, tarnwickCalc(inputs + QStringList{"--build", "3", "--spice"}).out);
    // Without this, a program that ignored `--build` altogether would pass the comparison above,
    // with the same netlist everywhere.
    EXPECT_NE(shown.out, tarnwickCalc(inputs + QStringList{"--build", "1", "--spice"}).out);
}

// A file that can't be opened as a design, with a piece of the message expected on standard error.
struct Refused {
    const char* name;
    std::string bytes; // the file's; none at all when empty
    const char* reason;
};

// "Damaged" breaks off inside the board object, while "Foreign" isn't JSON at all. "Newer" is
// well-formed but has no board, so the message has to be about its version and not about what it
// lacks.
const Refused refusals[] = {
    {"Missing", "", "No such file"},
    {"Damaged", "{\"format\": \"tarnwick-lr design\", \"version\": 1, \"board\": {",
     "ends too early"},
    {"Foreign", "<?xml version=\"1.0\"?><svg/>", "damaged"},
    {"Newer", "{\"format\": \"tarnwick-lr design\", \"version\": 7}", "newer Tarnwick LR"},
};

class DesignFileRefused : public testing::TestWithParam<Refused> {};

TEST_P(DesignFileRefused, SaysWhyOnOneLineAndPrintsNothing) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("sent.tarnwick").toStdString();
    // Writing empty bytes would create an empty file, which is another case than a missing one.
    if (!GetParam().bytes.empty()) {
        ASSERT_TRUE(writeFileFor(path, GetParam().bytes));
    }
    const Ran shown = tarnwickCalc({"--design", QString::fromStdString(path)});
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.out, "");
    EXPECT_NE(shown.err.find(GetParam().reason), std::string::npos) << shown.err;
    // The first line break has to be the last character, which makes the message a single line.
    // With empty text both sides come to the same huge number, so it is the check for the reason
    // above that catches a silent refusal.
    EXPECT_EQ(shown.err.find('\n'), shown.err.size() - 1) << shown.err;
}

INSTANTIATE_TEST_SUITE_P(Files, DesignFileRefused, testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The same board as the options in the test below, in the file's own terms: the value 1e4 answers
// to `--resistance 10`, and the builds count from 0, so [1, 0] answers to `--build 2,1`. Inverted
// bands count from 1 in both. The alignment of 24, the compensation and the null tolerance match
// options left out there.
const char* const threeWayBoard = R"({"format": "tarnwick-lr design", "version": 1,
  "board": {"points_hz": [300, 3000], "alignments": [24],
  "typed": {"part": "resistance", "value": 1e4}, "levels_db": [0, -1.5, -3], "inverted_bands": [2],
  "compensated": true, "series": {"r": "E24", "c": "E12"}, "tolerance_pct": null,
  "chosen_builds": [1, 0]}})";

// Only the output varies here, as the board is fixed.
struct BoardOutput {
    const char* name;
    QStringList shown;
};

const BoardOutput boardOutputs[] = {
    {"Table", {}}, {"Json", {"--format", "json"}}, {"Netlist", {"--spice"}}};

class DesignFileBoard : public testing::TestWithParam<BoardOutput> {};

// A board's design file shows what the same board given by its options shows.
TEST_P(DesignFileBoard, ShowsWhatTheBoardsOptionsShow) {
    QTemporaryDir folder;
    const std::string path = folder.filePath("three-way.tarnwick").toStdString();
    // Written by hand and not by `--save-design`, so the reader is held to a fixed text. A field
    // renamed in both writer and reader would pass the round trips and fail here.
    ASSERT_TRUE(writeFileFor(path, threeWayBoard));
    const Ran direct = tarnwickCalc(QStringList{"--crossover", "300,3000", "--resistance", "10",
                                                "--level", "0,-1.5,-3", "--invert", "2", "--snap",
                                                "E24,E12", "--build", "2,1"} +
                                    GetParam().shown);
    ASSERT_EQ(direct.status, 0) << direct.err;
    const Ran shown =
        tarnwickCalc(QStringList{"--design", QString::fromStdString(path)} + GetParam().shown);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, direct.out);
}

INSTANTIATE_TEST_SUITE_P(Outputs, DesignFileBoard, testing::ValuesIn(boardOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A board has one band more than it has crossover points: "FourWayMixedCsv" gives three points,
// three alignments and three builds, but four levels.
const RoundTrip boardRoundTrips[] = {
    {"ThreeWayTable", {"--crossover", "300,3000", "--resistance", "10"}, {}},
    {"ThreeWayLevelsInvertedSnappedJson",
     {"--crossover", "300,3000", "--resistance", "10", "--level", "0,-3.5,-6", "--invert", "2",
      "--snap", "E24,E12"},
     {"--format", "json"}},
    {"ThreeWaySpreadTable",
     {"--crossover", "300,3000", "--capacitance", "22", "--snap", "E12", "--tolerance", "1,5"},
     {}},
    {"FourWayMixedCsv",
     {"--crossover", "80,500,3500", "--alignment", "24,12,24", "--resistance", "22", "--snap",
      "E24,E12", "--build", "2,1,3", "--level", "-1,0,-2.5,-30"},
     {"--format", "csv"}},
    {"FourWayFortyEightNetlist",
     {"--crossover", "100,1000,8000", "--alignment", "48", "--capacitance", "10", "--invert",
      "1,4"},
     {"--spice"}},
    {"UncompensatedResponse",
     {"--crossover", "250,2500", "--alignment", "12", "--resistance", "4.7", "--no-compensation",
      "--invert", "3"},
     {"--response", "--points-per-octave", "2"}},
    {"OnePointBoard", {"--crossover", "1000", "--capacitance", "4.7", "--alignment", "12"}, {}},
    {"BillOfMaterials",
     {"--crossover", "300,3000", "--resistance", "10", "--snap", "E24,E12", "--tolerance", "1,5",
      "--level", "0,-3.5,-6"},
     {"--bom"}},
};

// Runs the round trip above a second time with boards. The prefix has to differ from the other
// instantiation's, as it is part of the test names.
INSTANTIATE_TEST_SUITE_P(Boards, DesignFileRoundTrip, testing::ValuesIn(boardRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// In these rows status 2 goes with options that don't belong together, and status 1 with a board
// that can't be built or a file that can't be written.
struct RefusedSave {
    const char* name;
    QStringList inputs; // --save-design FILE follows them
    bool fullDisk;      // saved into a full file system
    int status;
    const char* reason;
};

// The reasons are fragments, so "increas" matches "increase" as well as "increasing".
const RefusedSave refusedSaves[] = {
    {"BoardWithAnOutput", {"--crossover", "300,3000", "--bom"}, false, 2, "prints nothing"},
    {"BoardWithAFormat", {"--crossover", "300", "--format", "json"}, false, 2, "prints nothing"},
    {"BoardWithABuildNotListed",
     {"--crossover", "300,3000", "--snap", "E24", "--build", "1,9"},
     false,
     1,
     "build"},
    {"BoardThatCannotBeBuilt", {"--crossover", "3000,300"}, false, 1, "increas"},
    {"BoardOntoAFullDisk",
     {"--crossover", "300,3000", "--resistance", "10", "--snap", "E24"},
     true,
     1,
     "No space left on device"},
    {"DesignFileBeside", {"--design", "other.tarnwick"}, false, 2, "choose one of --design"},
};

class DesignFileSaveRefused : public testing::TestWithParam<RefusedSave> {};

// A save that is refused or fails says why and leaves the file there as it was, and nothing
// beside it.
TEST_P(DesignFileSaveRefused, KeepsTheOldFileAndSaysWhy) {
    const FullFolder full;
    QTemporaryDir plain;
    // Only the full-disk case depends on the mount; the others run in the plain folder without it.
    if (GetParam().fullDisk && !full.mounted()) {
        GTEST_SKIP() << full.why();
    }
    const std::string original = "{\"an\": \"older design\"}\n";
    const std::string path = GetParam().fullDisk ? full.file("kept.tarnwick")
                                                 : plain.filePath("kept.tarnwick").toStdString();
    ASSERT_TRUE(writeFileFor(path, original));
    // Filled only after the old file is written, or there would be no room for it.
    if (GetParam().fullDisk) {
        ASSERT_TRUE(full.fill());
    }
    const Ran saved = tarnwickCalc(GetParam().inputs +
                                   QStringList{"--save-design", QString::fromStdString(path)});
    EXPECT_EQ(saved.status, GetParam().status);
    EXPECT_EQ(saved.out, "");
    EXPECT_NE(saved.err.find(GetParam().reason), std::string::npos) << saved.err;
    EXPECT_EQ(contentsOf(path), original);
    if (GetParam().fullDisk) {
        // The whole list is compared, so a leftover under whatever name fails the test.
        EXPECT_EQ(full.names(), std::vector<std::string>{"kept.tarnwick"});
    } else {
        EXPECT_EQ(QDir(plain.path()).entryList(QDir::Files), QStringList{"kept.tarnwick"});
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, DesignFileSaveRefused, testing::ValuesIn(refusedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// x.tarnwick is never created, yet status 2 is expected and not the 1 of a missing file: the clash
// of options has to be what is reported.
TEST(DesignFileProcess, InputsBesideADesignFileAreRefused) {
    const Ran shown = tarnwickCalc({"--design", "x.tarnwick", "--frequency", "1000"});
    EXPECT_EQ(shown.status, 2);
    EXPECT_NE(shown.err.find("--design takes the inputs"), std::string::npos) << shown.err;
}

// The full-disk case of the table above, for a single `--frequency` request instead of a board.
TEST(DesignFileProcess, SavingOntoAFullDiskKeepsTheOldFileAndSaysWhy) {
    const FullFolder folder;
    // GTEST_SKIP returns from the test, so nothing below runs without the mount.
    if (!folder.mounted()) {
        GTEST_SKIP() << folder.why();
    }
    const std::string original = "{\"an\": \"older design\"}\n";
    const std::string path = folder.file("kept.tarnwick");
    ASSERT_TRUE(writeFileFor(path, original));
    ASSERT_TRUE(folder.fill());
    const Ran saved = tarnwickCalc({"--frequency", "1000", "--resistance", "10", "--snap", "E24",
                                    "--save-design", QString::fromStdString(path)});
    EXPECT_EQ(saved.status, 1);
    EXPECT_NE(saved.err.find("No space left on device"), std::string::npos) << saved.err;
    EXPECT_EQ(contentsOf(path), original);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"kept.tarnwick"});
}

} // namespace
