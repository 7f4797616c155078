#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brindlemark {

/// Where the attribution client's developer key comes from: the environment variable ENV_VARIABLE, else the
/// member SETTINGS_KEY of the settings file (a JSON object). The key is 22 letters and digits. The key itself is
/// never logged; a missing or malformed key only names where it was looked for.
class DeveloperKeySetting {
public:
    /// Reads an environment variable; none when unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    static constexpr const char* ENV_VARIABLE = "BRINDLEMARK_ATTRIBUTION_KEY";
    static constexpr const char* SETTINGS_KEY = "AttributionDeveloperKey";
    /// The settings file's name inside the player's data folder.
    static constexpr const char* SETTINGS_FILE = "settings.json";
    static constexpr std::size_t KEY_LENGTH = 22;

    /// The key, or none when it is not set anywhere or is not 22 letters and digits (a warning says which).
    static std::optional<std::string> Read(const Environment& environment,
                                           const std::optional<std::filesystem::path>& settingsFile);

    /// True for 22 ASCII letters and digits.
    static bool IsValid(std::string_view key);
};

}  // namespace brindlemark
