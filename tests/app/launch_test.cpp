// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-lr's command line, run as a process: --help and --version answer without a display,
// and an argument it does not know, or one too many, ends it with the reason.
#include "tests/support/patient_wait.hpp"
#include "tests/support/test_name.hpp"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starts the built program once per table row, in an environment the test controls, and compares
// exit code, standard output and standard error with that row. LaunchCase holds one row, the
// Launch fixture carries it into the parameterised test, and the instantiation below lists the
// rows. A separate test at the end reads the help text for words it has to contain.
struct LaunchCase {
    const char* name;
    std::vector<const char*> arguments;
    bool display; // offscreen; otherwise X11 with no display, where no window could open
    int status;
    std::string outStarts;
    std::string errHas;
};

class Launch : public testing::TestWithParam<LaunchCase> {};

TEST_P(Launch, AnswersAndEndsWithItsStatus) {
    const LaunchCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables go in every case, so that the display of whoever runs the tests cannot be
    // used by accident. The platform plugin chosen below then decides alone: offscreen needs no
    // display, while xcb finds none to connect to.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", c.display ? "offscreen" : "xcb");
    QProcess process;
    process.setProcessEnvironment(environment);
    QStringList arguments;
    for (const char* argument : c.arguments) {
        arguments << argument;
    }
    process.start(TARNWICK_LR_PATH, arguments);
    // This is also false when the program could not be started. Stopping here keeps the checks
    // below from judging the output and exit code of a process that never finished.
    ASSERT_TRUE(process.waitForFinished(support::patientWaitMs));
    const std::string out = process.readAllStandardOutput().toStdString();
    const std::string err = process.readAllStandardError().toStdString();
    // Checked apart from the exit code, because that code means something only after a normal
    // exit, not after a crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), c.status) << err;
    // Output is matched by its start and errors by a substring, so further text may follow either.
    // An empty expectation matches anything.
    EXPECT_TRUE(out.starts_with(c.outStarts)) << out;
    EXPECT_NE(err.find(c.errHas), std::string::npos) << err;
}

// The macro is joined as a string literal, and the line break is part of the expectation: for a
// version 1.2, an output of 1.2.1 would not match.
const std::string version = "tarnwick-lr " TARNWICK_VERSION "\n";

INSTANTIATE_TEST_SUITE_P(
    Arguments, Launch,
    testing::Values(
        LaunchCase{"Help", {"--help"}, false, 0, "Usage: ", ""},
        LaunchCase{"ShortHelp", {"-h"}, false, 0, "Usage: ", ""},
        LaunchCase{"Version", {"--version"}, false, 0, version, ""},
        LaunchCase{"ShortVersion", {"-v"}, false, 0, version, ""},
        LaunchCase{
            "UnknownOption", {"--bogus"}, true, 1, "", "tarnwick-lr: Unknown option 'bogus'."},
        // One argument is a design file to open; a second is one too many.
        LaunchCase{"SecondFile",
                   {"one.tarnwick", "two.tarnwick"},
                   true,
                   1,
                   "",
                   "tarnwick-lr: unexpected argument \"two.tarnwick\""},
        LaunchCase{"PdfWithoutFile",
                   {"--pdf", "out.pdf"},
                   true,
                   1,
                   "",
                   "tarnwick-lr: --pdf OUT needs a design file"}),
    [](const testing::TestParamInfo<LaunchCase>& info) {
        return support::testName(info.index, {info.param.name});
    });

// Unlike the cases above, this process inherits the environment unchanged.
TEST(Launch, TheHelpNamesEveryOptionAndTheDisplay) {
    QProcess process;
    process.start(TARNWICK_LR_PATH, {"--help"});
    ASSERT_TRUE(process.waitForFinished(support::patientWaitMs));
    const std::string help = process.readAllStandardOutput().toStdString();
    for (const char* said : {"--help", "--version", "needs a display", "tarnwick-calc"}) {
        EXPECT_NE(help.find(said), std::string::npos) << said << " in\n" << help;
    }
}

} // namespace
