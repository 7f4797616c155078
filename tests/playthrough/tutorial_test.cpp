// A new player's first launch on a fresh data folder: the whole tutorial, from its first battle to the trainer's
// last words in the town, played by taps where the trainer points. Each stage's screenshot stays in the test's
// output folder for looking at.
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

// The screenshots the script names with its steps, in order: every step must have been reached.
std::vector<std::string> scriptSteps() {
    std::ifstream file(BRINDLEMARK_SOURCE_DIR "/tests/playthrough/tutorial.script");
    std::vector<std::string> steps;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string op;
        std::string name;
        if (words >> op >> name && op == "step") steps.push_back(name);
    }
    return steps;
}

TEST(TutorialPlaythroughTest, ANewPlayersFirstLaunchPlaysTheWholeTutorial) {
    const brindle::testing::TempDir data;
    const std::filesystem::path shots = Playthrough::ShotsFolder("tutorial");
    const Playthrough::Outcome run =
        Playthrough::Play({.Script = "tutorial.script",
                           .DataDir = data.Path(),
                           .ShotsDir = shots,
                           // Half the reference canvas: the same taps, a quarter of the drawing.
                           .ExtraFlags = {"--window-size", "960x540"},
                           .Timeout = std::chrono::seconds(900)});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    const std::vector<std::string> steps = scriptSteps();
    ASSERT_GT(steps.size(), 20u) << "the script's steps";
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        const std::string shot = (number.size() < 2 ? "0" + number : number) + "-" + steps[i] + ".png";
        EXPECT_TRUE(std::filesystem::exists(shots / shot)) << shot;
    }
}

}  // namespace
}  // namespace brindlemark
