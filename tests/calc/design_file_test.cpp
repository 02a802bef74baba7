// SPDX-License-Identifier: GPL-3.0-or-later
// Design files: what is written reads back as itself, hand-written files read as they say, and
// whatever else a file may hold is refused with a reason.
#include "calc/design_file.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using calc::Alignment;
using calc::Box;
using calc::DesignDocument;
using calc::Series;

// Besides the round trip, this document is the base of the refusal table, whose rows replace
// pieces of its written text such as "[1000]", "\"E12\"" and "\"c\": 5". It leaves the section and
// notes at their defaults, which the rows expect to be written as "low" and "". Changing a value
// here can leave a row with nothing to replace.
DesignDocument twoWay() {
    DesignDocument document;
    document.board.pointsHertz = {1000};
    document.board.alignments = {Alignment::TwentyFourDb};
    document.board.typed = {Box::Resistance, 10e3};
    document.board.series = calc::PartSeries{Series::E24, Series::E12};
    document.board.tolerances = calc::Tolerances{1, 5};
    document.board.chosenBuilds = {1};
    document.entries = calc::TypedEntries{"1000", "10", "", "."};
    return document;
}

// Must stay equal to what the hand-written file below says. The series, tolerances, chosen builds
// and entries are left at their defaults, which that file states as null, as an empty list or by
// leaving the name out.
DesignDocument threeWay() {
    DesignDocument document;
    document.board.pointsHertz = {300, 3000};
    document.board.alignments = {Alignment::TwentyFourDb, Alignment::TwelveDb};
    document.board.typed = {Box::Capacitance, 1e-8};
    // One level for each band: two points divide the range into three bands.
    document.board.levelsDb = {0, -1.5, -3};
    document.board.invertedBands = {2};
    document.board.compensated = false;
    document.section = calc::Section::HighPass;
    // The bytes are UTF-8 for U+00E9 and U+1F600. The second lies beyond the 16-bit range, so a
    // JSON escape of it takes a surrogate pair.
    document.notes = "Bench \"A\":\n\xc3\xa9\ttab \xf0\x9f\x98\x80";
    return document;
}

struct RoundTrip {
    const char* name;
    // A plain function pointer, so the lambdas in the table may not capture anything. The document
    // is built when its test runs.
    DesignDocument (*document)();
};

const RoundTrip roundTrips[] = {
    {"TwoWayFromEntries", twoWay},
    {"ThreeWayExactValues", threeWay},
    {"FourWayEveryOption",
     [] {
         // Uses the outermost values that are accepted: bands 1 and 4 of four, tolerances of 0 and
         // 50, chosen builds 0 and 5. The refusal table has the next step up, a tolerance of 51
         // and a build 6. The entries hold control characters, a backslash and a quote, which have
         // to be escaped to survive.
         DesignDocument d = threeWay();
         d.board.pointsHertz = {80.5, 800, 8000};
         d.board.alignments = {Alignment::TwelveDb};
         d.board.levelsDb = {-30, 0, -0.1, -12.25};
         d.board.invertedBands = {1, 4};
         d.board.series = calc::PartSeries{Series::E192, Series::E6};
         d.board.tolerances = calc::Tolerances{0, 50};
         d.board.chosenBuilds = {5, 0, 2};
         d.entries = calc::TypedEntries{" 1,5", "", "\x01\x1f\\\"", ","};
         return d;
     }},
    {"FortyEightDbPoints",
     [] {
         DesignDocument d = threeWay();
         d.board.alignments = {Alignment::FortyEightDb, Alignment::TwelveDb};
         return d;
     }},
    {"ControlCharactersInNotes",
     [] {
         DesignDocument d = twoWay();
         // The length is given because construction from the literal alone would stop at the
         // embedded NUL. The visible text is 19 bytes long and the twentieth is the literal's
         // terminator, so the notes end in a NUL as well.
         d.notes = std::string("nul\0 bell\a cr\r del\x7f", 20);
         return d;
     }},
};

class DesignFileRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(DesignFileRoundTrip, ReadsBackAsWritten) {
    const DesignDocument document = GetParam().document();
    const calc::DesignFileReading reading = calc::readDesignFile(calc::designFileText(document));
    ASSERT_TRUE(reading.document.has_value()) << reading.problem;
    // Compares the whole document, so every number must be written with enough digits to read back
    // as the same double.
    EXPECT_EQ(*reading.document, document);
}

INSTANTIATE_TEST_SUITE_P(Documents, DesignFileRoundTrip, testing::ValuesIn(roundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// Written by hand, as the format is described: what it says is what is read.
TEST(DesignFile, AHandWrittenFileReadsAsItSays) {
    const calc::DesignFileReading reading = calc::readDesignFile(R"({
        "format": "tarnwick-lr design", "version": 1, "section": "high",
        "board": {"points_hz": [300, 3000], "alignments": [24, 12],
          "typed": {"part": "capacitance", "value": 1e-8}, "levels_db": [0, -1.5, -3],
          "inverted_bands": [2], "compensated": false, "series": null, "tolerance_pct": null,
          "chosen_builds": []},
        "notes": "Bench \"A\":\n\u00e9\ttab \ud83d\ude00"})");
    ASSERT_TRUE(reading.document.has_value()) << reading.problem;
    EXPECT_EQ(*reading.document, threeWay());
}

struct Refused {
    const char* name;
    // Held as a std::string, not a C string, so that its length counts and any byte may occur in
    // it.
    std::string bytes;
    std::string reason; // a part of the reason given
};

// Has to be defined before `refusals`: objects in one source file are initialised in order, and
// the table is built from this text.
const std::string valid = calc::designFileText(twoWay());

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Replaces the first occurrence only. If there is none, the result is a short text that is not
    // JSON and names what was sought, so a row whose pattern has gone stale does not quietly test
    // the unchanged file.
    const std::size_t at = text.find(from);
    return at == std::string::npos ? "no " + from : text.replace(at, from.size(), to);
}

// Most rows change one thing in a valid file, so that a single fault accounts for the reason. In
// TooLarge the addition is only spaces, which JSON allows, leaving size as the objection.
// DeepNesting is aimed at a reader that recurses once per bracket and could run out of stack.
// FarNewerVersion gives a version of 121 digits, more than an integer type holds, and its message
// must not repeat them.
const Refused refusals[] = {
    {"Empty", "", "ends too early"},
    {"Truncated", valid.substr(0, valid.size() / 2), "ends too early"},
    {"LastByteMissing", valid.substr(0, valid.rfind('}')), "ends too early"},
    {"NotJson", "PK\x03\x04 a zip file", "damaged"},
    {"ForeignJson", R"({"name": "a shopping list", "items": [1, 2]})", "not a Tarnwick LR"},
    {"ArrayAtTheTop", "[1, 2, 3]", "not a Tarnwick LR"},
    {"NewerVersion", replaced(valid, "\"version\": 1", "\"version\": 2"),
     "newer Tarnwick LR (design file version 2"},
    {"FarNewerVersion", replaced(valid, "\"version\": 1", "\"version\": 4" + std::string(120, '4')),
     "newer Tarnwick LR (a design file version far beyond; this one reads up to version 1)"},
    {"VersionZero", replaced(valid, "\"version\": 1", "\"version\": 0"), "version"},
    {"VersionNotWhole", replaced(valid, "\"version\": 1", "\"version\": 1.5"), "version"},
    {"TrailingGarbage", valid + "x", "follows the end"},
    {"PointsNotRising", replaced(valid, "[1000]", "[1000, 500]"), "must increase"},
    {"NegativePoint", replaced(valid, "[1000]", "[-1000]"), "cannot be built"},
    {"NumberBeyondDouble", replaced(valid, "[1000]", "[1e999]"), "beyond a double"},
    {"WrongKind", replaced(valid, "[1000]", "\"1000\""), "wrong kind"},
    {"MissingBoard", replaced(valid, "\"board\"", "\"bored\""), "\"board\" is missing"},
    {"DuplicateName",
     replaced(valid, "\"section\": \"low\"", "\"section\": \"low\", \"section\": \"high\""),
     "given twice"},
    // A name of the file's own is shown on one line and short.
    {"DuplicateNameWithABreak",
     replaced(valid, "\"section\": \"low\"", "\"a\\rb\": 1, \"a\\rb\": 2, \"section\": \"low\""),
     "\"a?b\" is given twice"},
    {"DuplicateLongName",
     replaced(valid, "\"section\": \"low\"",
              "\"" + std::string(500, 'n') + "\": 1, \"" + std::string(500, 'n') +
                  "\": 2, \"section\": \"low\""),
     "\"" + std::string(40, 'n') + "…\" is given twice"},
    {"DuplicateNameOfStrayBytes",
     replaced(valid, "\"section\": \"low\"",
              "\"" + std::string(300, '\x9e') + "\": 1, \"" + std::string(300, '\x9e') +
                  "\": 2, \"section\": \"low\""),
     "is given twice"},
    {"UnknownSeries", replaced(valid, "\"E12\"", "\"E7\""), "names no series"},
    {"ToleranceTooLarge", replaced(valid, "\"c\": 5", "\"c\": 51"), "tolerance"},
    {"BuildBeyondTheList", replaced(valid, "\"chosen_builds\": [1]", "\"chosen_builds\": [6]"),
     "chosen_builds"},
    {"ControlCharacterInText", replaced(valid, "\"low\"", "\"lo\x01w\""), "control character"},
    {"LoneSurrogate", replaced(valid, "\"notes\": \"\"", "\"notes\": \"\\ud800\""), "surrogate"},
    {"BadEscape", replaced(valid, "\"notes\": \"\"", "\"notes\": \"\\q\""), "unknown escape"},
    {"DeepNesting", std::string(100000, '[') + std::string(100000, ']'), "nested too deeply"},
    {"TooLarge", valid + std::string(calc::maxDesignFileBytes, ' '), "too large"},
    {"ManyValues", "[" + std::string(4500 * 2, ',').replace(0, 1, "0") + "]", "damaged"},
    {"LongEntry",
     replaced(valid, "\"frequency\": \"1000\"",
              "\"frequency\": \"" + std::string(calc::maxEntryBytes + 1, '1') + "\""),
     "too long"},
};

class DesignFileRefusal : public testing::TestWithParam<Refused> {};

TEST_P(DesignFileRefusal, SaysWhyInOneLine) {
    const calc::DesignFileReading reading = calc::readDesignFile(GetParam().bytes);
    EXPECT_FALSE(reading.document.has_value());
    // Only a part of the message is matched, so its wording can change around that part.
    EXPECT_NE(reading.problem.find(GetParam().reason), std::string::npos) << reading.problem;
    // Names taken from the file are quoted in the message, and a break inside one must not reach
    // it.
    EXPECT_EQ(reading.problem.find_first_of("\r\n"), std::string::npos) << reading.problem;
    // The bound is in bytes. It holds for names of 500 letters only if the message cuts them
    // short.
    EXPECT_LE(reading.problem.size(), 200u) << reading.problem;
}

INSTANTIATE_TEST_SUITE_P(Files, DesignFileRefusal, testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
