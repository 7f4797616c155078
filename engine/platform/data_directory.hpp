#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace brindle {

/// The folder that holds the player's data on this device (preferences, device id).
class DataDirectory {
public:
    /// Reads an environment variable; none when unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    /// The folder to use: `override` when given (--data-dir); else $XDG_DATA_HOME/brindlemark when that variable
    /// holds an absolute path; else $HOME/.local/share/brindlemark; else ".brindlemark" in the working folder.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& override,
                                         const Environment& environment = SystemEnvironment);

    /// Creates the folder and its parents; false with a warning when it cannot be made.
    static bool Ensure(const std::filesystem::path& folder);

    /// The process environment.
    static std::optional<std::string> SystemEnvironment(const char* name);
};

}  // namespace brindle
