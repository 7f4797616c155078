/*
 * Drives the start of the game in two steps, after Inject has collected the services. Awake
 * settles the tutorial switch, the physics layer, the path grid and the texts, and only then
 * starts the login. Start handles the development flags and finally sets up attribution, which it
 * abandons when there is no client or no key. Services taken with TryResolve may be null, so each
 * use is guarded and a smaller container still gives a working start.
 */
#include "game/game_manager.hpp"

#include "battle/pathfinding/game_grid.hpp"
#include "engine/app/app_config.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/net/attribution_client.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/platform/i_platform.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/preferenses_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/log_util.hpp"
#include "game/battle_demo_behaviour.hpp"
#include "game/dev_tap_behaviour.hpp"
#include "game/mission_starter_behaviour.hpp"
#include "progression/startup_manager.hpp"

#include <algorithm>
#include <charconv>

namespace brindlemark {

// The preferences and localisation services are required and taken with Resolve; the rest become
// null pointers when unbound.
void GameManager::Inject(brindle::Container& container) {
    _preferensesService = &container.Resolve<PreferensesService>();
    _localizationService = &container.Resolve<LocalizationService>();
    _gameGrid = container.TryResolve<GameGrid>();
    _startupManager = container.TryResolve<StartupManager>();
    _platform = container.TryResolve<brindle::IPlatform>();
    _attribution = container.TryResolve<brindle::AttributionClient>();
    _preferences = container.TryResolve<brindle::Preferences>();
#ifdef BRINDLEMARK_DEV
    _uiService = container.TryResolve<UiService>();
    _config = container.TryResolve<brindle::AppConfig>();
#endif
}

// The cast also gives nullptr when the object found carries plain GameSwitches rather than a
// GameManager.
GameManager* GameManager::FindInScene(const brindle::Scene& scene) {
    return dynamic_cast<GameManager*>(GameSwitches::FindInScene(scene));
}

void GameManager::Awake() {
#ifdef BRINDLEMARK_DEV
    // Before the login: the tutorial service reads the switch once the player's progress has loaded.
    if (_config && _config->Extra.contains(SHOW_TUTORIAL_FLAG)) ShowTutorial = true;
    // Tested after the show flag, so with both flags given the switch ends up false.
    if (_config && _config->Extra.contains(SKIP_TUTORIAL_FLAG)) ShowTutorial = false;
#endif
    // The game has a single scene, so there is nothing to survive.
    if (brindle::Physics2D* physics = brindle::Physics2D::Of(GetScene()))
        physics->IgnoreLayerCollision(NON_COLLIDING_LAYER, NON_COLLIDING_LAYER);
    if (_gameGrid) _gameGrid->BuildPathInformation();
    if (_localizationService && _preferensesService) {
#ifdef BRINDLEMARK_DEV
        // The texts load before StartLogin, so whatever the login chain shows finds its language
        // already chosen.
        _localizationService->LoadLocalization(languageFromCommandLine(_preferensesService->Language()));
#else
        _localizationService->LoadLocalization(_preferensesService->Language());
#endif
    }
    if (_startupManager) _startupManager->StartLogin();
    if (_platform) _platform->SetKeepAwake(true);
}

void GameManager::Start() {
#ifdef BRINDLEMARK_DEV
    // The screen opens first, then the demo, the taps and the mission are set up. All of this
    // stays above the attribution check, whose early return would otherwise skip the flags in a
    // container without a client.
    openScreenFromCommandLine();
    if (_config && _config->Extra.contains(BattleDemoBehaviour::FLAG)) {
        auto& demo = GetGameObject().AddComponent<BattleDemoBehaviour>();
        GetScene().InjectComponent(demo);
    }
    startTapsFromCommandLine();
    startMissionFromCommandLine();
#endif
    if (!_attribution) return;
    std::optional<std::filesystem::path> settingsFile;
    // The settings file is looked for beside the preferences file. Without preferences, or when
    // they have no file, the path stays empty and Read gets only the environment.
    if (_preferences && _preferences->File())
        settingsFile = _preferences->File()->parent_path() / DeveloperKeySetting::SETTINGS_FILE;
    // An environment set through SetEnvironment replaces the process environment completely; the
    // two are not merged.
    const DeveloperKeySetting::Environment environment =
        _environment ? _environment : DeveloperKeySetting::Environment(brindle::DataDirectory::SystemEnvironment);
    const std::optional<std::string> key = DeveloperKeySetting::Read(environment, settingsFile);
    if (!key) return;
    // Key and application id are set before Init, which also receives the name of this scene
    // object.
    _attribution->SetDeveloperKey(*key);
    _attribution->SetAppId(ATTRIBUTION_APP_ID);
    _attribution->Init(*key, GetGameObject().Name());
}

#ifdef BRINDLEMARK_DEV
void GameManager::openScreenFromCommandLine() {
    if (!_config || !_uiService) return;
    const auto flag = _config->Extra.find(OPEN_SCREEN_FLAG);
    if (flag == _config->Extra.end()) return;
    // A screen that cannot be opened is only logged, and the start carries on.
    if (!_uiService->AddToBackstack(flag->second)) brindle::Log::Error("Could not open the screen " + flag->second);
}

// Returns the flag's code only when it exactly matches a supported one; a missing flag or an
// unknown code gives back preferred. _localizationService is used without a check, so call this
// only where it is known to be set, as Awake does.
std::string GameManager::languageFromCommandLine(std::string_view preferred) const {
    if (!_config) return std::string(preferred);
    const auto flag = _config->Extra.find(LANGUAGE_FLAG);
    if (flag == _config->Extra.end()) return std::string(preferred);
    const std::vector<std::string>& supported = _localizationService->SupportedLanguages();
    if (std::find(supported.begin(), supported.end(), flag->second) != supported.end()) return flag->second;
    std::string names;
    // The separator goes before every code but the first, so two codes a and b read "a, b".
    for (const std::string& code : supported) names += (names.empty() ? "" : ", ") + code;
    brindle::Log::Error("--language takes one of " + names + ", not '" + flag->second + "'; the texts stay in " +
                        std::string(preferred));
    return std::string(preferred);
}

void GameManager::startMissionFromCommandLine() {
    if (!_config) return;
    const auto flag = _config->Extra.find(MissionStarterBehaviour::FLAG);
    if (flag == _config->Extra.end()) return;
    int id = 0;
    const char* end = flag->second.data() + flag->second.size();
    // from_chars stops at the first character that is not part of a number, so "12a" leaves the
    // pointer short of the end and is refused. An empty value would leave it exactly at the end,
    // hence the separate test.
    if (std::from_chars(flag->second.data(), end, id).ptr != end || flag->second.empty()) {
        brindle::Log::Error("--start-mission takes a mission id, not " + flag->second);
        return;
    }
    auto& starter = GetGameObject().AddComponent<MissionStarterBehaviour>();
    // The component is injected by hand as soon as it is added, and gets its mission only
    // afterwards.
    GetScene().InjectComponent(starter);
    starter.SetMission(id);
}

void GameManager::startTapsFromCommandLine() {
    if (!_config) return;
    const auto flag = _config->Extra.find(DevTapBehaviour::FLAG);
    if (flag == _config->Extra.end()) return;
    // Parsed before the component is added, so a malformed value leaves no idle DevTapBehaviour on
    // the object.
    std::optional<std::vector<DevTapBehaviour::Tap>> taps = DevTapBehaviour::Parse(flag->second);
    if (!taps) {
        brindle::Log::Error("--tap takes FRAME:X:Y[,FRAME:X:Y...], not " + flag->second);
        return;
    }
    auto& tapper = GetGameObject().AddComponent<DevTapBehaviour>();
    GetScene().InjectComponent(tapper);
    tapper.SetTaps(std::move(*taps));
}
#endif

}  // namespace brindlemark
