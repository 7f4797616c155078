#pragma once

#include "engine/di/i_injectable.hpp"
#include "foundation/game_switches.hpp"
#include "foundation/services/developer_key_setting.hpp"

#include <string>
#include <string_view>

namespace brindle {
struct AppConfig;
class AttributionClient;
class IPlatform;
class Preferences;
class Scene;
}  // namespace brindle

namespace brindlemark {

class UiService;

class GameGrid;
class LocalizationService;
class PreferensesService;
class StartupManager;

/// The start of the game, on the scene object named OBJECT_NAME that carries the build's switches (GameSwitches).
///
/// At creation it switches off collisions of physics layer 8 with itself, builds the path grid (when GameGrid is
/// bound), loads the localisation of the language that PreferensesService names, starts the login chain (when
/// StartupManager is bound; resolving it opens the loading screen) and keeps the screen awake; on its
/// first frame it starts the attribution client with the developer key from the settings (never from code, never
/// logged).
class GameManager : public GameSwitches, public brindle::IInjectable {
public:
    /// Physics layer whose objects do not collide with each other.
    static constexpr int NON_COLLIDING_LAYER = 8;
    /// Application identifier given to the attribution client.
    static constexpr const char* ATTRIBUTION_APP_ID = "YOUR_ANDROID_PACKAGE_NAME_HERE";

    /// Keeps the services its creation step needs; the path grid and the optional engine services (platform,
    /// attribution, preferences) are taken when bound.
    void Inject(brindle::Container& container) override;

    /// Development builds: the command line's "open-screen" names a screen to open on the first frame (for looking
    /// at screens headless: --open-screen "Test\TestScreen" --screenshot FILE).
    static constexpr const char* OPEN_SCREEN_FLAG = "open-screen";
    /// Development builds: "--show-tutorial" lets the tutorial run whatever the scene's ShowTutorial says.
    static constexpr const char* SHOW_TUTORIAL_FLAG = "show-tutorial";
    /// Development builds: "--language CODE" loads the texts of CODE (one of the supported languages) instead of
    /// the language that PreferensesService always names, so that every screen can be looked at in English too.
    static constexpr const char* LANGUAGE_FLAG = "language";
    /// Development builds: "--skip-tutorial" does not start the tutorial, whatever the scene or the player's
    /// progress says, for runs that look at something else on a fresh data folder; it wins over "--show-tutorial".
    static constexpr const char* SKIP_TUTORIAL_FLAG = "skip-tutorial";

    /// The GameManager of the live scene object named OBJECT_NAME, or nullptr when there is none.
    static GameManager* FindInScene(const brindle::Scene& scene);

    /// Where the developer key is read from (the process environment by default); for tests.
    void SetEnvironment(DeveloperKeySetting::Environment environment) { _environment = std::move(environment); }

protected:
    void Awake() override;
    void Start() override;

private:
    PreferensesService* _preferensesService = nullptr;
    LocalizationService* _localizationService = nullptr;
    GameGrid* _gameGrid = nullptr;
    StartupManager* _startupManager = nullptr;
    brindle::IPlatform* _platform = nullptr;
    brindle::AttributionClient* _attribution = nullptr;
    brindle::Preferences* _preferences = nullptr;
    DeveloperKeySetting::Environment _environment;
#ifdef BRINDLEMARK_DEV
    void openScreenFromCommandLine();
    /// The language to load: PreferensesService's, or the command line's when it names a supported one.
    std::string languageFromCommandLine(std::string_view preferred) const;
    void startMissionFromCommandLine();
    /// Development builds: the command line's "tap" gives taps at given frames (DevTapBehaviour).
    void startTapsFromCommandLine();

    UiService* _uiService = nullptr;
    const brindle::AppConfig* _config = nullptr;
#endif
};

}  // namespace brindlemark
