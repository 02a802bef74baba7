// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real tarnwick-calc program as a process and checks its streams and exit status.
#include "tests/support/patient_wait.hpp"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// `outPath`, when given, takes standard output instead of the pipe; `prepare` changes the
// process before it starts.
Outcome runTarnwickCalc(const std::vector<std::string>& arguments, const char* outPath = nullptr,
                        void (*prepare)(QProcess&) = nullptr) {
    QStringList argumentList;
    for (const std::string& argument : arguments) {
        argumentList << QString::fromStdString(argument);
    }
    QProcess process;
    if (prepare) {
        prepare(process);
    }
    if (outPath) {
        process.setStandardOutputFile(outPath);
    }
    process.start(TARNWICK_CALC_PATH, argumentList);
    Outcome outcome;
    if (!process.waitForFinished(support::patientWaitMs)) {
        return outcome;
    }
    outcome.out = process.readAllStandardOutput().toStdString();
    outcome.err = process.readAllStandardError().toStdString();
    if (process.exitStatus() == QProcess::NormalExit) {
        outcome.status = process.exitCode();
    }
    return outcome;
}

// The rest of tarnwick-calc is tested in process through cli::run; these check what only the
// program itself does: which stream gets what, the exit status, and a failed write.
TEST(TarnwickCalc, WritesResultsToStdoutAndProblemsToStderrWithTheirStatus) {
    const Outcome ok = runTarnwickCalc({"--frequency", "1000", "--resistance", "10"});
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "Frequency = 1000. Hz\n\n  R = 10. k Ohms\n  C = 11.25 nF\n"
                      "2C = 22.51 nF\n");
    EXPECT_EQ(ok.err, "");

    const Outcome failed =
        runTarnwickCalc({"--frequency", "1000", "--resistance", "-10", "--snap", "E24"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "tarnwick-calc: The resistance must be above 0 to build a crossover.\n");

    const Outcome bad = runTarnwickCalc({"--alignment", "6"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_TRUE(bad.err.starts_with(
        "tarnwick-calc: the alignment must be 12, 24 or 48\nUsage: tarnwick-calc "))
        << bad.err;
}

TEST(TarnwickCalc, AFailedWriteIsAnError) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no device that fails every write, as /dev/full does";
#endif
    const Outcome full =
        runTarnwickCalc({"--frequency", "1000", "--resistance", "10"}, "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "tarnwick-calc: cannot write the output\n");
}

#ifndef _WIN32
// Standard output is a pipe whose reading end is closed, as `| true` may leave it: the write
// fails with a message and status 1, where the default action of SIGPIPE would end the program.
TEST(TarnwickCalc, AClosedPipeIsAFailedWrite) {
    const Outcome closed = runTarnwickCalc(
        {"--frequency", "1000", "--resistance", "10", "--response"}, nullptr, [](QProcess& p) {
            p.setChildProcessModifier([] {
                int ends[2];
                if (pipe(ends) == 0) {
                    close(ends[0]);
                    dup2(ends[1], STDOUT_FILENO);
                    close(ends[1]);
                }
            });
        });
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "tarnwick-calc: cannot write the output\n");
}
#endif

} // namespace
