/*
 * Finds the attribution developer key and checks its form before returning it. Read asks the
 * environment first and turns to the settings file only when that gives nothing; whichever source
 * answers, the value then has to pass IsValid. A failure ends in an empty result and a warning
 * that says where the key was looked for, never what it held.
 */
#include "foundation/services/developer_key_setting.hpp"

#include "foundation/util/log_util.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace brindlemark {
namespace {

std::optional<std::string> fromFile(const std::filesystem::path& file) {
    // With an error code, exists gives false on failure instead of throwing, so a path that cannot
    // be examined counts as a missing file.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns parse exceptions off; broken or empty text gives a discarded value,
    // which the next check catches.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        LogUtil::Warning("Settings file {0} is not a JSON object", file.string());
        return std::nullopt;
    }
    const auto it = json.find(DeveloperKeySetting::SETTINGS_KEY);
    if (it == json.end()) return std::nullopt;
    if (!it->is_string()) return std::string();  // present but unusable: reported as malformed
    return it->get<std::string>();
}

}  // namespace

bool DeveloperKeySetting::IsValid(std::string_view key) {
    if (key.size() != KEY_LENGTH) return false;
    for (char c : key) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) return false;
    }
    return true;
}

std::optional<std::string> DeveloperKeySetting::Read(const Environment& environment,
                                                     const std::optional<std::filesystem::path>& settingsFile) {
    std::optional<std::string> key;
    std::string source;
    if (environment) key = environment(ENV_VARIABLE);
    // A value from the environment wins even when empty or malformed: the file is then not read as
    // a fallback.
    if (key) {
        source = std::string("environment variable ") + ENV_VARIABLE;
    } else if (settingsFile) {
        key = fromFile(*settingsFile);
        source = std::string("member ") + SETTINGS_KEY + " of " + settingsFile->string();
    }
    if (!key) {
        LogUtil::Warning(
            "No attribution developer key set (environment variable {0} or member {1} of the settings "
            "file): attribution stays off",
            ENV_VARIABLE, SETTINGS_KEY);
        return std::nullopt;
    }
    if (!IsValid(*key)) {
        LogUtil::Warning(
            "The attribution developer key in the {0} is not {1} letters and digits: attribution stays off", source,
            KEY_LENGTH);
        return std::nullopt;
    }
    return key;
}

}  // namespace brindlemark
