// The game program played through its screens by a script of taps on what is on screen, on a fresh data folder
// and its embedded backend. Each step's screenshot stays in the test's output folder for looking at.
#include "tests/support/playthrough.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace brindlemark {
namespace {

using brindle::testing::Playthrough;

TEST(MissionsMapPlaythroughTest, TheTownAndTheMissionsMap) {
    const brindle::testing::TempDir data;
    const std::filesystem::path shots = Playthrough::ShotsFolder("missions_map");
    const Playthrough::Outcome run = Playthrough::Play({.Scripts = {"missions_map.script"},
                                                        .DataDir = data.Path(),
                                                        .ShotsDir = shots,
                                                        .ExtraFlags = {"--skip-tutorial"}});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    for (const char* step : {"01-town.png", "02-missions-map.png"})
        EXPECT_TRUE(std::filesystem::exists(shots / step)) << step;
}

TEST(MissionsMapPlaythroughTest, AStepWhereTheGameDoesNotAnswerIsNamed) {
    const brindle::testing::TempDir data;
    const std::filesystem::path shots = Playthrough::ShotsFolder("unanswered");
    const Playthrough::Outcome run = Playthrough::Play({.Scripts = {"unanswered.script"},
                                                        .DataDir = data.Path(),
                                                        .ShotsDir = shots,
                                                        .ExtraFlags = {"--skip-tutorial"}});
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_NE(run.Errors.find("step 'nowhere'"), std::string::npos) << run.Errors;
    EXPECT_TRUE(std::filesystem::exists(shots / "02-nowhere.png"));
}

}  // namespace
}  // namespace brindlemark
