/*
 * Starts the game from the command line and returns its exit code. The flags are parsed first,
 * then development builds load their scripts, then a backend is chosen and, in embedded mode,
 * started. Only after that is the application built and given its systems, because the endpoint
 * system needs the final backend address. Problems found on the way end the run before the
 * application exists: 2 for a bad script or backend setting, 1 for an embedded service that throws
 * while starting. A missing data folder merely turns the run offline.
 */
#include "battle/battle_types.hpp"
#include "engine/app/application.hpp"
#include "engine/app/command_line.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/audio/audio_backend_factory.hpp"
#include "engine/audio/audio_services.hpp"
#include "engine/net/analytics_services.hpp"
#include "engine/net/backend_endpoint.hpp"
#include "engine/net/curl_http_client.hpp"
#include "engine/physics/simulation_systems.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_type_registration.hpp"
#include "foundation/camera/camera_service.hpp"
#include "foundation/foundation_types.hpp"
#include "game/battle_demo_behaviour.hpp"
#include "game/dev_script_system.hpp"
#include "game/dev_tap_behaviour.hpp"
#include "game/game_application.hpp"
#include "game/game_manager.hpp"
#include "game/game_types.hpp"
#include "game/main_installer.hpp"
#include "game/mission_starter_behaviour.hpp"
#include "progression/progression_types.hpp"
#include "server/embedded_backend.hpp"
#include "ui/ui_types.hpp"

#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace {

// The player's store of the embedded backend, inside the data folder.
constexpr const char* EMBEDDED_BACKEND_FILE = "backend.db";

std::vector<brindle::CommandLine::Flag> gameFlags() {
    std::vector<brindle::CommandLine::Flag> flags = {
        {brindle::BackendEndpoint::BACKEND_FLAG, "URL", "play against the backend service at URL (brindlemark-server)"},
        {brindle::BackendEndpoint::OFFLINE_FLAG, "", "play on the built-in offline backend"},
    };
#ifdef BRINDLEMARK_DEV
    // These flags are known to the parser only when BRINDLEMARK_DEV is defined; otherwise the list
    // ends after the two backend flags.
    flags.insert(
        flags.end(),
        {{brindlemark::CameraService::START_ZONE_FLAG, "ZONE", "development: start the camera in 'battle' or 'town'"},
         {brindlemark::GameManager::OPEN_SCREEN_FLAG, "KEY", "development: open the screen KEY on the first frame"},
         {brindlemark::GameManager::SHOW_TUTORIAL_FLAG, "", "development: play the tutorial whatever the scene says"},
         {brindlemark::GameManager::LANGUAGE_FLAG, "CODE", "development: the game's texts in CODE (en, ru)"},
         {brindlemark::GameManager::SKIP_TUTORIAL_FLAG, "", "development: do not start the tutorial"},
         {brindlemark::DevTapBehaviour::FLAG, "F:X:Y,...", "development: tap screen point X,Y at frame F"},
         {brindlemark::BattleDemoBehaviour::FLAG, "", "development: defenders on the tower fight walking enemies"},
         {brindlemark::MissionStarterBehaviour::FLAG, "ID",
          "development: start built-in mission ID once the tower stands"},
         {brindlemark::MainInstaller::AUTOBATTLE_FLAG, "", "development: the computer gives the floors their orders"},
         {brindlemark::DevScriptSystem::FLAG, "FILE,...",
          "development: play the steps of the scripts FILE,... (see README)"},
         {brindlemark::DevScriptSystem::SHOTS_FLAG, "DIR", "development: write the script's screenshots into DIR"}});
#endif
    return flags;
}

}  // namespace

int main(int argc, char** argv) {
    const brindle::CommandLine commandLine(gameFlags());
    const auto parsed = commandLine.Parse(argc, argv);
    if (parsed.ExitCode) {
        // The parser may end the run without an error: a code of 0 prints its message to stdout,
        // any other code to stderr.
        std::fputs(parsed.Message.c_str(), *parsed.ExitCode == 0 ? stdout : stderr);
        return *parsed.ExitCode;
    }
    // argv[0] exists only when argc is above 0, so a fixed name stands in for it otherwise.
    const std::filesystem::path executableDir = brindle::Application::ExecutableDir(argc > 0 ? argv[0] : "brindlemark");
#ifdef BRINDLEMARK_DEV
    // A copy, since a script may fill in Screenshot below. The backend code keeps reading
    // parsed.Config, which differs in that field alone.
    brindle::AppConfig config = parsed.Config;
    std::optional<brindlemark::DevScriptSystem::Parsed> script;
    std::filesystem::path shots = ".";
    if (const auto flag = config.Extra.find(brindlemark::DevScriptSystem::FLAG); flag != config.Extra.end()) {
        // Several scripts, separated by commas, play one after another in the one run.
        std::vector<std::filesystem::path> files;
        // Empty names are dropped: "a,,b" loads a and then b.
        std::stringstream names(flag->second);
        for (std::string name; std::getline(names, name, ',');)
            if (!name.empty()) files.emplace_back(name);
        script = brindlemark::DevScriptSystem::Load(files);
        if (script->Error) {
            std::fprintf(stderr, "brindlemark: script %s\n", script->Error->c_str());
            return 2;
        }
        // Without the folder flag the shots go to the current directory. With the folder "out" and
        // no screenshot setting of its own, the run writes its last frame to out/last.png.
        if (const auto dir = config.Extra.find(brindlemark::DevScriptSystem::SHOTS_FLAG); dir != config.Extra.end())
            shots = dir->second;
        // The screenshots need a renderer that draws even headless: it is the one that writes a last frame.
        if (!config.Screenshot) config.Screenshot = (shots / "last.png").string();
    }
#else
    const brindle::AppConfig& config = parsed.Config;
#endif

    // The backend: our service inside the game unless the settings name another one or none. It outlives the
    // application, whose HTTP client holds connections to it.
    auto backend = brindle::BackendEndpoint::Choose(parsed.Config.Extra, brindle::DataDirectory::SystemEnvironment);
    if (backend.Error) {
        std::fprintf(stderr, "brindlemark: %s\n", backend.Error->c_str());
        return 2;
    }
    // Declared before app on purpose: locals are destroyed in reverse order, so the service stops
    // only after the application and its connections are gone.
    std::unique_ptr<brindlemark::server::EmbeddedBackend> embedded;
    if (backend.Kind == brindle::BackendEndpoint::Mode::Embedded) {
        const std::filesystem::path dataDir = brindle::DataDirectory::Resolve(parsed.Config.DataDir);
        // Losing the data folder is no reason to stop: the mode changes to Offline, so no endpoint
        // system is added further down.
        if (!brindle::DataDirectory::Ensure(dataDir)) {
            std::fputs("brindlemark: no data folder to keep the player's progress in: playing offline\n", stderr);
            backend.Kind = brindle::BackendEndpoint::Mode::Offline;
        } else {
            try {
                brindlemark::server::EmbeddedBackendOptions options;
                options.DatabaseFile = dataDir / EMBEDDED_BACKEND_FILE;
                // The service reads the assets folder from the settings, or else the default one
                // derived from the executable's folder.
                options.AssetsDir = parsed.Config.AssetsDir.value_or(brindle::AssetIndex::DefaultRoot(executableDir));
                embedded = std::make_unique<brindlemark::server::EmbeddedBackend>(options);
                // The address is taken from the running service, so it can be read only once the
                // constructor has returned.
                backend.Url = embedded->Url();
            } catch (const std::exception& error) {
                std::fprintf(stderr, "brindlemark: the backend service cannot start: %s\n", error.what());
                return 1;
            }
        }
    }

    brindle::Application app(config, executableDir);
    brindlemark::SetUpGameApplication(app);
#ifdef BRINDLEMARK_DEV
    // The factory holds script by reference, which works because script is declared before app and
    // so outlives it.
    if (script)
        app.AddSystem([&script, shots](brindle::Application& a) {
            // The commands are moved out, not copied, so the factory can hand them over only once.
            return std::make_unique<brindlemark::DevScriptSystem>(a, std::move(script->Commands), shots);
        });
#endif
    if (backend.Kind != brindle::BackendEndpoint::Mode::Offline) {
        // The address is captured by value, and the endpoint binds itself into the engine's
        // container before the application takes ownership of it.
        app.AddSystem([url = backend.Url](brindle::Application& a) {
            auto endpoint = std::make_unique<brindle::BackendEndpoint>(brindle::BackendServiceSettings{url});
            endpoint->BindTo(a.EngineContainer());
            return endpoint;
        });
    }
    return app.Run();
}
