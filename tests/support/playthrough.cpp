/*
 * Runs the game executable as a child process on a list of scripts and turns its end into an
 * Outcome. Play builds the command line, drains the output until it ends or time runs out, then
 * combines the exit code with the first line of failed.txt. ShotsFolder gives callers a cleared
 * path to pass as ShotsDir.
 */
#include "tests/support/playthrough.hpp"

#include "tests/support/child_process.hpp"

#include <fstream>
#include <signal.h>

namespace brindle::testing {

Playthrough::Outcome Playthrough::Play(const Params& params) {
    std::string scripts;
    for (const std::filesystem::path& script : params.Scripts) {
        const std::filesystem::path file =
            script.is_absolute() ? script : std::filesystem::path(BRINDLEMARK_SOURCE_DIR "/tests/playthrough") / script;
        // Scripts are joined by commas into one argument, in the order given: a and b become
        // "a,b".
        scripts += (scripts.empty() ? "" : ",") + file.string();
    }
    std::error_code ignored;
    // A failed.txt left by an earlier run would be read below as this run's error. Other files in
    // the folder stay.
    std::filesystem::remove(params.ShotsDir / "failed.txt", ignored);
    std::vector<std::string> arguments = {BRINDLEMARK_GAME_EXE,
                                          "--headless",
                                          "--frames",
                                          std::to_string(params.Frames),
                                          "--fixed-dt",
                                          std::to_string(params.FixedDt),
                                          "--seed",
                                          "3",
                                          "--data-dir",
                                          params.DataDir.string(),
                                          "--script",
                                          scripts,
                                          "--script-shots",
                                          params.ShotsDir.string()};
    arguments.insert(arguments.end(), params.ExtraFlags.begin(), params.ExtraFlags.end());
    ChildProcess game(arguments, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    Outcome run;
    // Its output is read to the end, so that the game never waits on a full pipe.
    const auto deadline = std::chrono::steady_clock::now() + params.Timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The deadline may pass between the loop's check and the subtraction, leaving zero or
        // less, so the wait is at least 1 ms.
        if (!game.ReadLine(std::max(left, std::chrono::milliseconds(1)))) break;
    }
    // This grace period comes on top of Timeout: with the default 600 s, a hanging game is killed
    // after about 630 s.
    run.ExitCode = game.Wait(std::chrono::seconds(30)).value_or(-1);
    if (run.ExitCode == -1) {
        game.Signal(SIGKILL);
        run.Errors = "the game did not end within " + std::to_string(params.Timeout.count()) + " s";
    }
    std::ifstream failed(params.ShotsDir / "failed.txt");
    // Only the first line is kept, and it replaces the timeout message. Without the file, Errors
    // stays as it was.
    if (std::string line; std::getline(failed, line)) run.Errors = line;
    return run;
}

std::filesystem::path Playthrough::ShotsFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(BRINDLEMARK_PLAYTHROUGH_OUT) / name;
    std::error_code ignored;
    // The folder itself goes too and is not created again here.
    std::filesystem::remove_all(folder, ignored);
    return folder;
}

}  // namespace brindle::testing
