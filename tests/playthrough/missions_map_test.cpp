// The game program played through its screens by a script of taps on what is on screen, on a fresh data folder
// and its embedded backend. Each step's screenshot stays in the test's output folder for looking at.
#include "tests/support/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using namespace std::chrono_literals;

struct Outcome {
    int exitCode = -1;
    // What the script said of the step where the game did not answer.
    std::string errors;
};

Outcome play(const std::string& script, const std::filesystem::path& dataDir, const std::filesystem::path& shots) {
    const std::vector<std::string> arguments = {
        BRINDLEMARK_GAME_EXE, "--headless",
        // A limit, not a length: with one the game runs as fast as it can.
        "--frames", "20000", "--fixed-dt", "0.2", "--seed", "3", "--data-dir", dataDir.string(), "--script",
        std::string(BRINDLEMARK_SOURCE_DIR "/tests/playthrough/") + script, "--script-shots", shots.string()};
    brindle::testing::ChildProcess game(arguments, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    Outcome run;
    // Its output is read to the end, so that the game never waits on a full pipe.
    while (game.ReadLine(120s)) {
    }
    run.exitCode = game.Wait(30s).value_or(-1);
    std::ifstream failed(shots / "failed.txt");
    std::getline(failed, run.errors);
    return run;
}

std::filesystem::path shotsFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(BRINDLEMARK_PLAYTHROUGH_OUT) / name;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return folder;
}

TEST(MissionsMapPlaythroughTest, TheTownAndTheMissionsMap) {
    const brindle::testing::TempDir data;
    const std::filesystem::path shots = shotsFolder("missions_map");
    const Outcome run = play("missions_map.script", data.Path(), shots);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    for (const char* step : {"01-town.png", "02-missions-map.png"})
        EXPECT_TRUE(std::filesystem::exists(shots / step)) << step;
}

TEST(MissionsMapPlaythroughTest, AStepWhereTheGameDoesNotAnswerIsNamed) {
    const brindle::testing::TempDir data;
    const std::filesystem::path shots = shotsFolder("unanswered");
    const Outcome run = play("unanswered.script", data.Path(), shots);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.errors.find("step 'nowhere'"), std::string::npos) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(shots / "02-nowhere.png"));
}

}  // namespace
}  // namespace brindlemark
