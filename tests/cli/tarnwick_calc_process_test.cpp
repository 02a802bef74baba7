// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real tarnwick-calc program as a process and checks its streams and exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, std::size_t(n));
    }
    close(fd);
    return text;
}

// `outPath`, when given, takes standard output instead of the pipe; `closedPipe` closes the
// pipe's reading end before the program starts, as `| true` may.
Outcome runTarnwickCalc(std::vector<std::string> arguments, const char* outPath = nullptr,
                        bool closedPipe = false) {
    arguments.insert(arguments.begin(), TARNWICK_CALC_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        return {};
    }
    if (closedPipe) {
        close(outPipe[0]);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outPath) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath, O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    }
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    if (!closedPipe) {
        posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    }
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    Outcome outcome;
    // Small outputs: reading one stream to its end before the other cannot block.
    outcome.out = closedPipe ? std::string() : readAll(outPipe[0]);
    outcome.err = readAll(errPipe[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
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
    EXPECT_TRUE(
        bad.err.starts_with("tarnwick-calc: the alignment must be 12 or 24\nUsage: tarnwick-calc "))
        << bad.err;
}

TEST(TarnwickCalc, AFailedWriteIsAnError) {
    const Outcome full =
        runTarnwickCalc({"--frequency", "1000", "--resistance", "10"}, "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "tarnwick-calc: cannot write the output\n");
    // A closed pipe, too, with a message and status 1 rather than the signal.
    const Outcome closed =
        runTarnwickCalc({"--frequency", "1000", "--resistance", "10", "--response"}, nullptr, true);
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "tarnwick-calc: cannot write the output\n");
}

} // namespace
