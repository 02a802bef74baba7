// SPDX-License-Identifier: GPL-3.0-or-later
// Each section of a build names the parts it is built of, and only those: the shared R and C,
// its own doubled part at 24 dB/octave, its own pairs at 48.
#include "calc/build_part_names.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using calc::Section;

struct NamesCase {
    const char* name;
    calc::BuildParts build;
    std::vector<std::string> low; // "name value", as the sheet and the netlist's title give them
    std::vector<std::string> high;
};

const NamesCase namesCases[] = {
    {"TwelveDb",
     {10e3, 10e-9, std::nullopt, std::nullopt},
     {"R 10 kOhms", "C 10 nF"},
     {"R 10 kOhms", "C 10 nF"}},
    {"TwentyFourDbPairAndNearest",
     {10e3, 10e-9, calc::DoubledPart{20e-9, calc::DoublePart::Pair},
      calc::DoubledPart{20e3, calc::DoublePart::Nearest}},
     {"R 10 kOhms", "C 10 nF", "2C 20 nF (C || C)"},
     {"R 10 kOhms", "C 10 nF", "2R 20 kOhms (nearest)"}},
    {"FortyEightDbPairs",
     {4.7e3, 3.9e-9, std::nullopt, std::nullopt,
      calc::StagePairs{calc::UnequalPair{39e-9, 33e-9}, calc::UnequalPair{82e-9, 12e-9}},
      calc::StagePairs{calc::UnequalPair{39e3, 43e3}, calc::UnequalPair{16e3, 110e3}}},
     {"R 4.7 kOhms", "Cf1 39 nF", "Cg1 33 nF", "Cf2 82 nF", "Cg2 12 nF"},
     {"C 3.9 nF", "Rf1 39 kOhms", "Rg1 43 kOhms", "Rf2 16 kOhms", "Rg2 110 kOhms"}},
};

std::vector<std::string> texts(const std::vector<calc::NamedPart>& parts) {
    std::vector<std::string> shown;
    for (const calc::NamedPart& part : parts) {
        shown.push_back(part.name + " " + part.value);
    }
    return shown;
}

class BuildPartNames : public testing::TestWithParam<NamesCase> {};

TEST_P(BuildPartNames, EachSectionHasItsOwnAndTheSharedParts) {
    EXPECT_EQ(texts(calc::namedParts(GetParam().build, Section::LowPass)), GetParam().low);
    EXPECT_EQ(texts(calc::namedParts(GetParam().build, Section::HighPass)), GetParam().high);
    // The whole build names every part once.
    const std::vector<std::string> all = texts(calc::namedParts(GetParam().build));
    for (const std::vector<std::string>* section : {&GetParam().low, &GetParam().high}) {
        for (const std::string& part : *section) {
            EXPECT_EQ(std::count(all.begin(), all.end(), part), 1) << part;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, BuildPartNames, testing::ValuesIn(namesCases),
                         [](const testing::TestParamInfo<NamesCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
