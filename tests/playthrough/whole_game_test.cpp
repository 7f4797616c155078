// A new player's first session played through the game's screens on one data folder and its embedded backend: a
// mission won from the map, then the town's purchases and upgrades; then the game started again on the same folder,
// where everything bought and earned must still show. Each step's screenshot stays in the test's output folder.
#include "tests/support/playthrough.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace brindlemark {
namespace {

using brindle::testing::Playthrough;

TEST(WholeGamePlaythroughTest, AFirstSessionIsKeptAcrossARestart) {
    const brindle::testing::TempDir data;
    const std::filesystem::path firstShots = Playthrough::ShotsFolder("first_session");
    const Playthrough::Outcome first = Playthrough::Play({.Script = "first_session.script",
                                                          .DataDir = data.Path(),
                                                          .ShotsDir = firstShots,
                                                          .ExtraFlags = {"--skip-tutorial"}});
    ASSERT_EQ(first.ExitCode, 0) << first.Errors;

    const std::filesystem::path againShots = Playthrough::ShotsFolder("restart");
    const Playthrough::Outcome again = Playthrough::Play({.Script = "restart.script",
                                                          .DataDir = data.Path(),
                                                          .ShotsDir = againShots,
                                                          .ExtraFlags = {"--skip-tutorial"}});
    EXPECT_EQ(again.ExitCode, 0) << again.Errors;
}

}  // namespace
}  // namespace brindlemark
