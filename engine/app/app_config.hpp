#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace brindle {

/// How the game was asked to run (from the command line; see CommandLine).
struct AppConfig {
    /// --headless: no window even when there is a display.
    bool Headless = false;
    /// --frames N: stop after N frames and exit with 0; none runs until quit.
    std::optional<int> Frames;
    /// --fixed-dt S: every frame advances S seconds (game and real time) instead of the wall clock. Headless runs
    /// without it advance 1/60 s per frame.
    std::optional<float> FixedDt;
    /// --seed N: seeds the shared random generator.
    std::optional<uint64_t> Seed;
    /// --data-dir DIR: the folder of preferences and device id (default: the user's data folder).
    std::optional<std::filesystem::path> DataDir;
    /// --assets-dir DIR: the built-in resources (default: AssetIndex::DefaultRoot).
    std::optional<std::filesystem::path> AssetsDir;
    /// --screenshot FILE: a PNG of the last frame is written there when the run ends.
    std::optional<std::string> Screenshot;
    /// --window-size WxH: the first size of the window, or the size of the headless frame, in pixels (default
    /// 1920 x 1080); for looking at other screen shapes (2560x1080 for a wide phone, 1440x1080 for a tablet).
    std::optional<std::pair<int, int>> WindowSize;
    /// Flags that the game registered with CommandLine, by name without the dashes; a switch holds "true".
    std::map<std::string, std::string> Extra;
};

}  // namespace brindle
