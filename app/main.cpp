#include "battle/battle_types.hpp"
#include "engine/app/application.hpp"
#include "engine/app/command_line.hpp"
#include "engine/audio/audio_backend_factory.hpp"
#include "engine/audio/audio_services.hpp"
#include "engine/net/analytics_services.hpp"
#include "engine/net/curl_http_client.hpp"
#include "engine/physics/simulation_systems.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_type_registration.hpp"
#include "foundation/camera/camera_service.hpp"
#include "foundation/foundation_types.hpp"
#include "game/battle_demo_behaviour.hpp"
#include "game/dev_tap_behaviour.hpp"
#include "game/game_manager.hpp"
#include "game/game_types.hpp"
#include "progression/progression_types.hpp"
#include "ui/ui_types.hpp"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
#ifdef BRINDLEMARK_DEV
    const brindle::CommandLine commandLine(
        {{brindlemark::CameraService::START_ZONE_FLAG, "ZONE", "development: start the camera in 'battle' or 'town'"},
         {brindlemark::GameManager::OPEN_SCREEN_FLAG, "KEY", "development: open the screen KEY on the first frame"},
         {brindlemark::DevTapBehaviour::FLAG, "F:X:Y,...", "development: tap screen point X,Y at frame F"},
         {brindlemark::BattleDemoBehaviour::FLAG, "", "development: defenders on the tower fight walking enemies"}});
#else
    const brindle::CommandLine commandLine;
#endif
    const auto parsed = commandLine.Parse(argc, argv);
    if (parsed.ExitCode) {
        std::fputs(parsed.Message.c_str(), *parsed.ExitCode == 0 ? stdout : stderr);
        return *parsed.ExitCode;
    }
    brindle::Application app(parsed.Config, brindle::Application::ExecutableDir(argc > 0 ? argv[0] : "brindlemark"));
    brindle::registerRenderTypes(app.Types());
    brindle::registerEngineUiTypes(app.Types());
    brindle::addSimulationSystems(app);
    brindlemark::registerBattleTypes(app.Types());
    app.AddSystem([](brindle::Application& a) {
        auto ui = brindle::UiSystem::Create(a.GetScene(), a.EngineContainer());
        brindlemark::registerUiMethods(ui->Methods());
        return ui;
    });
    brindlemark::registerFoundationTypes(app.Types());
    brindlemark::registerProgressionTypes(app.Types());
    brindlemark::registerUiTypes(app.Types());
    brindlemark::registerGameTypes(app.Types());
    app.AddSystem([](brindle::Application& a) {
        // Headless runs (tests, screenshots) never open a sound device.
        auto backend =
            a.Headless() ? brindle::AudioBackendFactory::CreateSilent() : brindle::AudioBackendFactory::Create();
        auto audio = std::make_unique<brindle::AudioServices>(std::move(backend), a.Assets());
        audio->BindTo(a.EngineContainer());
        return audio;
    });
    app.AddSystem([](brindle::Application& a) {
        const std::filesystem::path dataDir = brindle::DataDirectory::Resolve(a.Config().DataDir);
        auto analytics = std::make_unique<brindle::AnalyticsServices>(
            brindle::AnalyticsServices::FromEnvironment(brindle::DataDirectory::SystemEnvironment, dataDir),
            std::make_unique<brindle::CurlHttpClient>());
        analytics->BindTo(a.EngineContainer());
        return analytics;
    });
    return app.Run();
}
