#pragma once

#include "engine/app/engine_system.hpp"
#include "engine/net/backend_service_client.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace brindle {

class Container;

/// Where the game's backend service is, as the command line and the environment choose it, and the system that
/// hands the choice to the scene's installer: bound in the engine container as BackendServiceSettings. Without a
/// binding (offline play, tests) the installer keeps the built-in offline backend.
class BackendEndpoint final : public EngineSystem {
public:
    /// Command-line flags (names without dashes) and the environment variable.
    static constexpr const char* BACKEND_FLAG = "backend";
    static constexpr const char* OFFLINE_FLAG = "offline";
    static constexpr const char* URL_VARIABLE = "BRINDLEMARK_BACKEND_URL";

    /// How the game reaches its backend.
    enum class Mode {
        /// Our service started inside the game on a loopback port, its file in the data folder (the default).
        Embedded,
        /// A service started elsewhere (`Url`).
        Remote,
        /// No service: the built-in offline backend.
        Offline,
    };

    /// What the settings chose.
    struct Choice {
        Mode Kind = Mode::Embedded;
        /// The service's base URL for Remote.
        std::string Url;
        /// Set when the settings are unusable: the text for the player; nothing else is valid then.
        std::optional<std::string> Error;
    };

    /// Reads an environment variable; none when unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;

    /// `--offline` wins, then `--backend URL`, then BRINDLEMARK_BACKEND_URL, else the embedded service. A URL must
    /// be http:// or https://; another is an error that names its flag or variable (the value may hold a secret
    /// and is not repeated).
    static Choice Choose(const std::map<std::string, std::string>& flags, const Environment& environment);

    explicit BackendEndpoint(BackendServiceSettings settings) : settings(std::move(settings)) {}

    /// Binds the settings as an instance; they live as long as this system.
    void BindTo(Container& container);
    const BackendServiceSettings& Settings() const { return settings; }

private:
    BackendServiceSettings settings;
};

}  // namespace brindle
