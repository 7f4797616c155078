#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace brindle::testing {

/// The game program started headless on scripts of taps and keys (`--script`), as the playthrough tests run it:
/// with a fixed step of game time, a fixed seed and its embedded backend on the given data folder.
class Playthrough {
public:
    struct Params {
        /// The scripts, played one after another in one run: file names in tests/playthrough/, or full paths.
        std::vector<std::filesystem::path> Scripts;
        /// The player's data folder (device id, backend database, preferences); kept between runs by the caller.
        std::filesystem::path DataDir;
        /// Where each step's screenshot and `failed.txt` go; emptied first.
        std::filesystem::path ShotsDir;
        /// Further flags for the game, e.g. `--language en`.
        std::vector<std::string> ExtraFlags;
        /// Game time of a frame, in seconds.
        float FixedDt = 0.2f;
        /// The most frames the game plays: a limit, not a length.
        int Frames = 40000;
        /// Real time the whole run may take before the game is killed.
        std::chrono::seconds Timeout = std::chrono::seconds(600);
    };

    struct Outcome {
        /// The game's exit code: 0 when the script was played through, 3 when a step was not answered, -1 when
        /// the game did not end in time.
        int ExitCode = -1;
        /// What the script said of the step where the game did not answer (empty when it did not fail).
        std::string Errors;
    };

    /// Runs the game to its end (or the timeout).
    static Outcome Play(const Params& params);

    /// A folder under the build's playthrough output folder for one run's screenshots, emptied.
    static std::filesystem::path ShotsFolder(const std::string& name);
};

}  // namespace brindle::testing
