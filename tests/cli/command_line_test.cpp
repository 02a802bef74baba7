// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::optional<cli::Request> parse(std::vector<std::string_view> arguments) {
    return cli::parseArguments(arguments).request;
}

TEST(ParseArguments, DefaultsAreTwentyFourAndLowPass) {
    const auto request = parse({});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->alignment, calc::Alignment::TwentyFourDb);
    EXPECT_EQ(request->section, calc::Section::LowPass);
    EXPECT_EQ(request->frequency, "");
}

TEST(ParseArguments, TheWordAfterAnOptionIsAlwaysItsValue) {
    const auto request = parse({"--resistance", "-10", "--frequency", "", "--capacitance", " "});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->resistance, "-10");
    EXPECT_EQ(request->frequency, "");
    EXPECT_EQ(request->capacitance, " ");

    const auto flag = parse({"--frequency", "--help"});
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag->frequency, "--help");
    EXPECT_FALSE(flag->help);
}

TEST(ParseArguments, TakesTheValueAfterAnEqualsSign) {
    const auto request =
        parse({"--frequency=1e3", "--resistance=", "--alignment=12", "--section=high"});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->frequency, "1e3");
    EXPECT_EQ(request->resistance, "");
    EXPECT_EQ(request->alignment, calc::Alignment::TwelveDb);
    EXPECT_EQ(request->section, calc::Section::HighPass);
}

class BadUsage : public testing::TestWithParam<std::vector<std::string_view>> {};

TEST_P(BadUsage, IsRefused) {
    EXPECT_FALSE(parse(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Table, BadUsage,
                         testing::Values(std::vector<std::string_view>{"--frequency"},
                                         std::vector<std::string_view>{"1000"},
                                         std::vector<std::string_view>{"--freq", "1000"},
                                         std::vector<std::string_view>{"-f", "1000"},
                                         std::vector<std::string_view>{"--alignment", "18"},
                                         std::vector<std::string_view>{"--alignment="},
                                         std::vector<std::string_view>{"--section", "band"},
                                         std::vector<std::string_view>{"--section=LOW"},
                                         std::vector<std::string_view>{"--help=yes"}));

} // namespace
