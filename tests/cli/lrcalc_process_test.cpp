// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real lrcalc program as a process and checks its streams and exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Starts the built program as a child process with its standard output and standard error on two
// pipes, then compares what comes back. One function does the whole round: it builds the argument
// array, spawns the child, reads both pipes to their end and only then collects the exit status.
// Some tests compare complete outputs, while a table of rows compares the status and how each
// stream begins. The status stays -1 unless the child exits normally, so a failed start or a crash
// cannot pass for one of the expected codes 0, 1 and 2.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Takes over the descriptor and closes it when done, so the caller must not use it again. The loop
// ends at 0, when every writing end of the pipe is closed, and also at -1 on an error, which is
// why n is signed.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, std::size_t(n));
    }
    close(fd);
    return text;
}

Outcome runLrcalc(std::vector<std::string> arguments) {
    // The program's path becomes argv[0]. It must go in before any pointer is taken, because
    // inserting moves the strings and would leave earlier pointers dangling.
    arguments.insert(arguments.begin(), LRCALC_PATH);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    // posix_spawn finds the end of the array by this null pointer.
    argv.push_back(nullptr);

    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        return {};
    }
    // The child carries out these actions in the order they are added, before the program starts:
    // the writing ends become its standard streams, then the reading ends, which only the parent
    // needs, are closed.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    pid_t pid = 0;
    // Returns 0 or an error number, and pid has a meaning only after 0. The path is used as it
    // stands, without a search through PATH.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own writing ends before it reads. While it held them open,
    // readAll would wait for an end of file that never comes.
    close(outPipe[1]);
    close(errPipe[1]);
    Outcome outcome;
    // Small outputs: reading one stream to its end before the other cannot block.
    outcome.out = readAll(outPipe[0]);
    outcome.err = readAll(errPipe[0]);
    int status = 0;
    // Waiting comes after reading, since a child blocked on a full pipe would never exit. A child
    // ended by a signal fails WIFEXITED and leaves the status at -1.
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
    }
    return outcome;
}

// The doubled capacitor is worked out before rounding: C is 11.254 nF, printed as 11.25, and twice
// that is 22.508, printed as 22.51 rather than 22.50.
TEST(Lrcalc, PrintsTheResultsWithLineFeeds) {
    const Outcome outcome = runLrcalc({"--frequency", "1000", "--resistance", "10"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "Frequency = 1000. Hz\n\n  R = 10. k Ohms\n  C = 11.25 nF\n"
                           "2C = 22.51 nF\n");
    EXPECT_EQ(outcome.err, "");
}

// Mixes both ways of giving a value. The frequency is 1 / (2 pi * sqrt 2 * 2200 * 4.7e-9) =
// 10883.9 Hz, and the high pass doubles the resistor where the low pass doubles the capacitor.
TEST(Lrcalc, FollowsTheChoices) {
    const Outcome outcome = runLrcalc(
        {"--resistance=2.2", "--capacitance", "4.7", "--alignment", "24", "--section", "high"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "Frequency = 10883.9 Hz\n\n  R = 2.2 k Ohms\n2R = 4.4 k Ohms\n"
                           "  C = 4.7 nF\n");
}

// A lone space counts as a value that was entered but is no number, so it gets a different message
// from a value left out altogether. Both are status 1, not bad usage.
TEST(Lrcalc, ReportsAFailureOnOneLine) {
    const Outcome outcome = runLrcalc({"--frequency", "1000", "--resistance", " "});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "lrcalc: The preferred resistance must be a number.\n");

    const Outcome count = runLrcalc({"--frequency", "1000"});
    EXPECT_EQ(count.status, 1);
    EXPECT_EQ(count.err, "lrcalc: You must enter two values only. A frequency, plus *either* a "
                         "preferred resistance or capacitance, or a resistance and capacitance\n");
}

TEST(Lrcalc, TakesANegativeValueAfterItsOption) {
    const Outcome outcome =
        runLrcalc({"--frequency", "1000", "--resistance", "-10", "--alignment", "12"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "Frequency = 1000. Hz\n\n  R = -10. k Ohms\n  C = -15.92 nF\n");
}

TEST(Lrcalc, ShowsUsageOnBadUsageAndHelp) {
    const Outcome bad = runLrcalc({"--alignment", "6"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_TRUE(bad.err.starts_with("lrcalc: the alignment must be 12 or 24\nUsage: lrcalc "))
        << bad.err;

    const Outcome help = runLrcalc({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: lrcalc ")) << help.out;
    EXPECT_EQ(help.err, "");
}

struct DesignAidCase {
    std::vector<std::string> arguments;
    int status;
    const char* outStarts; // the start of standard output
    const char* errStarts; // the start of standard error
};

class DesignAids : public testing::TestWithParam<DesignAidCase> {};

TEST_P(DesignAids, AnswerWithTheRightStreamsAndStatus) {
    const DesignAidCase& c = GetParam();
    // The arguments are passed by value, so the path that runLrcalc inserts goes into a copy and
    // the row stays as written.
    const Outcome outcome = runLrcalc(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_TRUE(outcome.out.starts_with(c.outStarts)) << outcome.out.substr(0, 200);
    EXPECT_TRUE(outcome.err.starts_with(c.errStarts)) << outcome.err.substr(0, 200);
}

const std::vector<std::string> firstExample{"--frequency", "1000", "--resistance", "10"};

// Appends to a copy of the shared example, which stays unchanged for the next row: adding --snap
// E7 gives six words.
std::vector<std::string> firstExampleWith(std::vector<std::string> more) {
    std::vector<std::string> all = firstExample;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// In the E12 JSON row the exact capacitor would be 11.25 nF, which lies nearer to 12 than to 10,
// hence 1.2e-08 farads with the resistor left at 10000 ohms. No name generator is given, so
// GoogleTest numbers the rows from 0.
INSTANTIATE_TEST_SUITE_P(
    Table, DesignAids,
    testing::Values(
        DesignAidCase{firstExampleWith({"--snap", "E24,E12"}), 0,
                      "Standard parts for 1000 Hz, 24 dB/octave low pass: C from E12, R 10 "
                      "kOhms as given\n\n #  R",
                      ""},
        DesignAidCase{firstExampleWith({"--snap", "E12", "--format", "json"}), 0,
                      "{\"builds\": [{\"r_ohms\": 10000, \"c_farads\": 1.2e-08, "
                      "\"double_part\": \"nearest\"",
                      ""},
        DesignAidCase{{"--resistance", "10", "--capacitance", "10", "--snap", "E24"},
                      0,
                      "The frequency was computed from the resistance and capacitance as given",
                      ""},
        DesignAidCase{firstExampleWith({"--response", "--points-per-octave", "1", "--to", "20"}), 0,
                      "frequency,lp_db,lp_deg,hp_db,hp_deg,sum_db,sum_deg\n10.0000,", ""},
        DesignAidCase{firstExampleWith({"--section", "high", "--spice"}), 0,
                      "* Tarnwick LR: 24 dB/octave high pass section, crossover 1000 Hz\n", ""},
        DesignAidCase{firstExampleWith({"--snap", "E7"}), 2, "",
                      "lrcalc: unknown series \"E7\": use E6, E12, E24, E48, E96 or E192"},
        DesignAidCase{firstExampleWith({"--snap", "E24,X"}), 2, "", "lrcalc: unknown series"},
        DesignAidCase{firstExampleWith({"--format", "json"}), 2, "",
                      "lrcalc: --format goes with --snap"},
        DesignAidCase{firstExampleWith({"--from", "100"}), 2, "",
                      "lrcalc: --from, --to and --points-per-octave go with --response"},
        DesignAidCase{firstExampleWith({"--response", "--spice"}), 2, "",
                      "lrcalc: choose one of --response and --spice"},
        DesignAidCase{firstExampleWith({"--response", "--from", "-5"}), 2, "",
                      "lrcalc: the sweep's ends must be frequencies above 0"},
        DesignAidCase{firstExampleWith({"--response", "--from", "500", "--to", "100"}), 2, "",
                      "lrcalc: the sweep must end above where it starts"},
        DesignAidCase{firstExampleWith({"--response", "--points-per-octave", "0"}), 2, "",
                      "lrcalc: the points per octave must be a whole number"},
        DesignAidCase{{"--frequency", "1000", "--response"},
                      1,
                      "",
                      "lrcalc: You must enter two values only."},
        DesignAidCase{{"--frequency", "0", "--resistance", "10", "--spice"},
                      1,
                      "",
                      "lrcalc: The x'over frequency must be above 0.\n"}));

} // namespace
