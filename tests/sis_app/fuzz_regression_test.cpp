// The world file and settings fuzzers' harnesses over their seeds and over every input that once
// broke them (tests/data/fuzz-regressions/world_file, .../settings), built without libFuzzer.

#include "settings_harness.h"
#include "world_file_harness.h"

#include "support/fuzz_inputs.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FileBytes;
using testing_support::FuzzInput;

class WorldFileFuzzInput : public testing::TestWithParam<FuzzInput> {};

TEST_P(WorldFileFuzzInput, KeepsTheReadersRules)
{
    EXPECT_EQ(world_file_fuzz::RunWorldFileInput(FileBytes(GetParam().path)).broken, "");
}

INSTANTIATE_TEST_SUITE_P(Files, WorldFileFuzzInput,
                         testing::ValuesIn(testing_support::FuzzInputs(FUZZ_CORPUS "/world_file",
                                                                       FUZZ_REGRESSIONS "/world_file")),
                         testing_support::FuzzInputName);

class SettingsFuzzInput : public testing::TestWithParam<FuzzInput> {};

TEST_P(SettingsFuzzInput, KeepsTheSettingsRules)
{
    EXPECT_EQ(settings_fuzz::RunSettingsInput(FileBytes(GetParam().path)).broken, "");
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFuzzInput,
                         testing::ValuesIn(testing_support::FuzzInputs(FUZZ_CORPUS "/settings",
                                                                       FUZZ_REGRESSIONS "/settings")),
                         testing_support::FuzzInputName);

// The rules can fail: what the seeds hold is read as it says, and a file past each bound is not.
TEST(MapFilesFuzzSeeds, TheSeedsReadAsTheySayAndFilesPastTheBoundsDoNot)
{
    for (const auto& input : testing_support::FuzzInputs(FUZZ_CORPUS "/world_file", ""))
        EXPECT_EQ(world_file_fuzz::RunWorldFileInput(FileBytes(input.path)).read,
                  input.path.filename() != "pixel-off-earth" && input.path.filename() != "nul-line")
            << input.path;
    const auto longWorld = world_file_fuzz::RunWorldFileInput(std::string(5000, '1'));
    EXPECT_FALSE(longWorld.read);
    EXPECT_EQ(longWorld.broken, "");
    const auto longSettings = settings_fuzz::RunSettingsInput(std::string(70'000, '#'));
    EXPECT_TRUE(longSettings.setAside);
    EXPECT_EQ(longSettings.broken, "");
}

}  // namespace
