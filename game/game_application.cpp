/*
 * Prepares an application for the game by filling its type registry and queueing factories for the
 * engine systems. The UI, audio and analytics factories receive the application as an argument and
 * capture nothing, so they read its scene, configuration and container when they run. Each hands
 * back the system it built, and the application takes ownership.
 */
#include "game/game_application.hpp"

#include "battle/battle_types.hpp"
#include "engine/app/application.hpp"
#include "engine/audio/audio_backend_factory.hpp"
#include "engine/audio/audio_services.hpp"
#include "engine/net/analytics_services.hpp"
#include "engine/net/curl_http_client.hpp"
#include "engine/physics/simulation_systems.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_type_registration.hpp"
#include "foundation/foundation_types.hpp"
#include "game/game_types.hpp"
#include "progression/progression_types.hpp"
#include "ui/ui_types.hpp"

#include <memory>

namespace brindlemark {

void SetUpGameApplication(brindle::Application& app) {
    brindle::registerRenderTypes(app.Types());
    brindle::registerEngineUiTypes(app.Types());
    brindle::addSimulationSystems(app);
    registerBattleTypes(app.Types());
    app.AddSystem([](brindle::Application& a) {
        auto ui = brindle::UiSystem::Create(a.GetScene(), a.EngineContainer());
        // The game's UI methods are added before the system is handed over, so the application
        // never receives a UI system without them.
        registerUiMethods(ui->Methods());
        return ui;
    });
    registerFoundationTypes(app.Types());
    registerProgressionTypes(app.Types());
    registerUiTypes(app.Types());
    registerGameTypes(app.Types());
    app.AddSystem([](brindle::Application& a) {
        // Headless runs (tests, screenshots) never open a sound device.
        auto backend =
            a.Headless() ? brindle::AudioBackendFactory::CreateSilent() : brindle::AudioBackendFactory::Create();
        auto audio = std::make_unique<brindle::AudioServices>(std::move(backend), a.Assets());
        // Binding happens while the factory still holds the pointer; returning it moves only the
        // pointer, and the bound object keeps its address.
        audio->BindTo(a.EngineContainer());
        return audio;
    });
    app.AddSystem([](brindle::Application& a) {
        // Resolved inside the factory, so the data directory follows the configuration as it
        // stands when the system is created.
        const std::filesystem::path dataDir = brindle::DataDirectory::Resolve(a.Config().DataDir);
        auto analytics = std::make_unique<brindle::AnalyticsServices>(
            brindle::AnalyticsServices::FromEnvironment(brindle::DataDirectory::SystemEnvironment, dataDir),
            std::make_unique<brindle::CurlHttpClient>());
        analytics->BindTo(a.EngineContainer());
        return analytics;
    });
}

}  // namespace brindlemark
