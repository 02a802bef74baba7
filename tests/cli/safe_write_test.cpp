// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's files are written whole or not at all.
#include "cli/safe_write.hpp"
#include "tests/support/full_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// A failed write has to leave these bytes in place, and a successful one has to leave none of
// them.
const std::string original = "the file as it was\n";

// The target is a function because the folder's path is known only once the test has made it;
// lambdas without captures convert to this pointer.
struct Failure {
    const char* name;
    // Where to write, in a folder that holds `kept` with the original's bytes.
    std::string (*target)(const FullFolder& folder);
    const char* reason; // what the reason says
};

// In "MissingFolder" the disk is full as well, but the missing folder is the reason expected.
const Failure failures[] = {
    {"FullDisk", [](const FullFolder& f) { return f.file("kept"); }, "No space left on device"},
    {"NewFileOnFullDisk", [](const FullFolder& f) { return f.file("new"); },
     "No space left on device"},
    {"MissingFolder", [](const FullFolder& f) { return f.file("nowhere/new"); },
     "No such file or directory"},
};

class WriteWholeFailure : public testing::TestWithParam<Failure> {};

TEST_P(WriteWholeFailure, KeepsTheOriginalLeavesNothingAndSaysWhy) {
    const FullFolder folder;
    if (!folder.mounted()) {
        GTEST_SKIP() << folder.why();
    }
    ASSERT_TRUE(writeFileFor(folder.file("kept"), original));
    ASSERT_TRUE(folder.fill());
    const std::string target = GetParam().target(folder);
    // Returns the reason as text, which is empty on success.
    const std::string why = cli::writeWhole(target, std::string(4000, 'n'));
    EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
    // Checked even when the target is another path, so a failed write may not disturb its
    // neighbour either.
    EXPECT_EQ(contentsOf(folder.file("kept")), original);
    // For a new file this also shows that the target itself wasn't left half made.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"kept"}) << "a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteWholeFailure, testing::ValuesIn(failures),
                         [](const auto& info) { return std::string(info.param.name); });

struct Success {
    const char* name;
    std::string bytes;
};

// "WithNul" passes its length, 3, since a plain literal would end at the NUL and give just "a".
const Success successes[] = {
    {"Empty", ""},
    {"Short", "a\nb\n"},
    {"WithNul", std::string("a\0b", 3)},
    {"Large", std::string(3'000'000, 'z')},
};

class WriteWholeSuccess : public testing::TestWithParam<Success> {};

// Uses the ordinary temporary directory and takes only a unique name from FullFolder, so it needs
// no mount and is never skipped.
TEST_P(WriteWholeSuccess, ReplacesTheFileWithExactlyTheBytes) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / FullFolder::uniqueName("write-whole");
    std::filesystem::create_directories(folder);
    const std::string target = (folder / "design").string();
    // Starts from an existing file, so that "Short", with 4 bytes, would show any longer old text
    // left behind it.
    ASSERT_TRUE(writeFileFor(target, original));
    EXPECT_EQ(cli::writeWhole(target, GetParam().bytes), "");
    EXPECT_EQ(contentsOf(target), GetParam().bytes);
    // Counts the folder's entries: just the target may remain.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1)
        << "a temporary file was left";
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteWholeSuccess, testing::ValuesIn(successes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
