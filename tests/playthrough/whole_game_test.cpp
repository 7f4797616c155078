// A new player's first launch played through the game's screens on one data folder and its embedded backend: the
// loading screen, the whole tutorial tapped where the trainer points, then the first session (a mission won from
// the map, the town's purchases, upgrades and a mass heal); then the game started again on the same folder, where
// everything bought and earned must still show. Each step's screenshot stays in the test's output folder.
#include "tests/support/playthrough.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using brindle::testing::Playthrough;

// The screenshots the scripts name with their steps, numbered on through the run: every step must have been
// reached.
std::vector<std::string> stepShots(const std::vector<std::string>& scripts) {
    std::vector<std::string> shots;
    for (const std::string& script : scripts) {
        std::ifstream file(BRINDLEMARK_SOURCE_DIR "/tests/playthrough/" + script);
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream words(line);
            std::string op;
            std::string name;
            if (!(words >> op >> name) || op != "step") continue;
            const std::string number = std::to_string(shots.size() + 1);
            shots.push_back((number.size() < 2 ? "0" + number : number) + "-" + name + ".png");
        }
    }
    return shots;
}

TEST(WholeGamePlaythroughTest, ANewPlayersFirstLaunchIsKeptAcrossARestart) {
    const brindle::testing::TempDir data;
    // Half the reference canvas: the same taps, a quarter of the drawing.
    const std::vector<std::string> flags = {"--window-size", "960x540"};

    const std::vector<std::string> firstLaunch = {"tutorial.script", "first_session.script"};
    const std::filesystem::path firstShots = Playthrough::ShotsFolder("first_launch");
    const Playthrough::Outcome first = Playthrough::Play({.Scripts = {firstLaunch.begin(), firstLaunch.end()},
                                                          .DataDir = data.Path(),
                                                          .ShotsDir = firstShots,
                                                          .ExtraFlags = flags,
                                                          .Timeout = std::chrono::seconds(900)});
    ASSERT_EQ(first.ExitCode, 0) << first.Errors;
    const std::vector<std::string> shots = stepShots(firstLaunch);
    ASSERT_GT(shots.size(), 40u) << "the scripts' steps";
    for (const std::string& shot : shots) EXPECT_TRUE(std::filesystem::exists(firstShots / shot)) << shot;

    const std::filesystem::path againShots = Playthrough::ShotsFolder("restart");
    const Playthrough::Outcome again = Playthrough::Play(
        {.Scripts = {"restart.script"}, .DataDir = data.Path(), .ShotsDir = againShots, .ExtraFlags = flags});
    EXPECT_EQ(again.ExitCode, 0) << again.Errors;
}

}  // namespace
}  // namespace brindlemark
