#pragma once

#include "engine/app/app_config.hpp"
#include "engine/app/application.hpp"
#include "engine/app/engine_system.hpp"
#include "engine/scene/scene.hpp"
#include "game/game_application.hpp"
#include "game/game_manager.hpp"
#include "game/main_installer.hpp"
#include "game/mission_starter_behaviour.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace brindlemark::testing {

/// Ends the run at the end of the frame in which the started battle has its result.
class MissionResultWatcher final : public brindle::EngineSystem {
public:
    MissionResultWatcher(brindle::Application& app, std::optional<MissionStarterBehaviour::Result>& result)
        : _app(app), _result(result) {}
    void EndFrame(brindle::Scene& scene) override {
        const auto* starter = scene.FindComponent<MissionStarterBehaviour>();
        if (!starter || !starter->BattleResult()) return;
        _result = starter->BattleResult();
        _app.RequestQuit();
    }

private:
    brindle::Application& _app;
    std::optional<MissionStarterBehaviour::Result>& _result;
};

/// The whole game, headless and in process, on the built-in backend with a fresh data folder: one built-in mission
/// played by the autobattle at a fixed step of `step` seconds and a fixed seed, to its end (none when it has not
/// ended after maxFrames frames).
inline std::optional<MissionStarterBehaviour::Result> PlayMission(int mission, uint64_t seed, int maxFrames,
                                                                  float step = 0.02f) {
    char folder[] = "/tmp/brindlemark-mission-XXXXXX";
    if (!mkdtemp(folder)) return std::nullopt;
    brindle::AppConfig config;
    config.Headless = true;
    config.Frames = maxFrames;
    config.FixedDt = step;
    config.Seed = seed;
    config.DataDir = folder;
    config.AssetsDir = std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets";
    config.Extra[MissionStarterBehaviour::FLAG] = std::to_string(mission);
    config.Extra[MainInstaller::AUTOBATTLE_FLAG] = "true";
    // The mission alone: a new player's tutorial would start its own battle first.
    config.Extra[GameManager::SKIP_TUTORIAL_FLAG] = "";
    std::optional<MissionStarterBehaviour::Result> result;
    {
        brindle::Application app(config);
        SetUpGameApplication(app);
        app.AddSystem(std::make_unique<MissionResultWatcher>(app, result));
        if (app.Run() != 0) result.reset();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result;
}

}  // namespace brindlemark::testing
