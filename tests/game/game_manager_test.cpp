/*
 * Runs the game manager's start-up in a scene with a built container and checks what it leaves
 * behind in the services. The fixture binds the services once, and start() puts a fresh manager
 * through construction, switches and one tick, so a test that calls it in a loop reuses the same
 * services, configuration and scene. Separate tests cover the switches read from a template and
 * the lookup of the attribution developer key, with log checks that the key's text is never
 * printed.
 */
#include "game/game_manager.hpp"

#include "battle/pathfinding/game_grid.hpp"
#include "battle/pathfinding/object_tags.hpp"
#include "engine/app/app_config.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/template.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/net/attribution_client.hpp"
#include "engine/net/http_client.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/platform/i_platform.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/preferenses_service.hpp"
#include "game/game_types.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Has the accepted form of 22 letters and digits: 6 letters, 10 digits, 6 letters.
constexpr const char* VALID_KEY = "abcDEF0123456789ghiJKL";

TEST(GameManagerTest, SwitchesDefaultAndReadFromTemplates) {
    brindle::TypeRegistry registry;
    registerGameTypes(registry);
    const brindle::TypeInfo* info = registry.Find<GameManager>();
    ASSERT_NE(info, nullptr);
    // Created through the registry, as a component named in a template is, so the defaults checked
    // are those such a component starts from.
    const std::unique_ptr<brindle::Component> made = info->Create();
    const auto& defaults = static_cast<const GameManager&>(*made);
    EXPECT_FALSE(defaults.DebugMode);
    EXPECT_FALSE(defaults.FreshPlayer);
    EXPECT_TRUE(defaults.RequestsLogs);
    EXPECT_FALSE(defaults.ShowTutorial);
    EXPECT_TRUE(defaults.BattleHints);
    EXPECT_FALSE(defaults.Autobattle);
    EXPECT_TRUE(defaults.TestMission.empty());

    // The reader finds no text for any name, so the prototype can come only from the JSON handed
    // to Parse.
    brindle::TemplateLoader loader(registry, [](std::string_view) { return std::nullopt; });
    const auto prototype = loader.Parse("Scenes/Test", R"({"name": "GameManager", "components": [{"type":
        "GameManager", "DebugMode": true, "RequestsLogs": false, "TestMission": ["7", "9"]}]})");
    ASSERT_NE(prototype, nullptr);
    const GameManager* read = prototype->Root().GetComponent<GameManager>();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->DebugMode);
    EXPECT_FALSE(read->RequestsLogs);
    EXPECT_EQ(read->TestMission, (std::vector<std::string>{"7", "9"}));
}

// A scene with the engine services that the GameManager uses, injected as the application does.
class GameManagerSceneTest : public ::testing::Test {
protected:
    // Bindings come first, then Build, and the scene's injector last, so that components are
    // injected from a container that is already complete.
    GameManagerSceneTest()
        : assets(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"),
          resources(assets),
          attribution({dir.Path() / "attribution.queue", "", 1 << 16}, http) {
        container.Bind<PreferensesService>();
        // Needs a factory because its constructor takes the fixture's text resources, which are
        // not bound in this container.
        container.Bind<LocalizationService>().FromFactory(
            [this](brindle::Container&) { return std::make_unique<LocalizationService>(resources); });
        container.BindInstance<brindle::IPlatform>(platform);
        container.BindInstance(attribution);
        container.BindInstance(scene);
        container.BindInstance(config);
        container.Bind<GameGrid>();
        container.Build();
        scene.SetComponentInjector([this](brindle::Component& c) { container.InjectComponent(c); });
    }

    // Starts a manager with the given developer key and tutorial switch. The object is created
    // under construction so that both are in place before BringToLife runs the start-up code; the
    // tick then lets the first frame pass. The environment answers for the developer key's
    // variable alone, so the variables of the machine running the tests have no influence.
    GameManager& start(std::optional<std::string> key, bool showTutorial = false) {
        brindle::GameObject& object = scene.CreateUnderConstruction("GameManager", nullptr);
        GameManager& manager = object.AddComponent<GameManager>();
        manager.ShowTutorial = showTutorial;
        manager.SetEnvironment([key](const char* name) {
            return std::string(name) == DeveloperKeySetting::ENV_VARIABLE ? key : std::nullopt;
        });
        scene.BringToLife(object);
        scene.Tick(0.02f);
        return manager;
    }

    // Declaration order matters here, since members are initialised in this order: the attribution
    // client takes its queue path from dir and also uses http, resources reads through assets, and
    // physics is attached to scene. Moving one of them above what it uses would hand it an object
    // that is not yet constructed.
    brindle::testing::TempDir dir;
    brindle::AppConfig config;
    brindle::AssetIndex assets;
    brindle::TextResources resources;
    brindle::NullPlatform platform;
    brindle::NullHttpClient http;
    brindle::AttributionClient attribution;
    brindle::Container container;
    brindle::Scene scene;
    brindle::Physics2D physics{scene};
};

TEST_F(GameManagerSceneTest, CreationPreparesTheGame) {
    brindle::LogCapture log;
    // The ground has to stand before start(), because the path grid is built during start-up. A 52
    // by 40 box centred on (26, 20) begins at 26 - 52 / 2 = 0 and 20 - 40 / 2 = 0, so it reaches
    // from the origin to (52, 40).
    brindle::GameObject& ground = scene.CreateGameObject("Ground");
    ground.SetTag(ObjectTags::PATH_GROUND);
    ground.AddComponent<brindle::BoxCollider2D>().SetSize({52.0f, 40.0f});
    ground.GetTransform().SetPosition({26.0f, 20.0f, 0.0f});
    start(VALID_KEY);
    EXPECT_TRUE(container.Resolve<GameGrid>().GetCell(0, 0)->CanWalk) << "the path grid is built";
    // Objects within layer 8 pass through each other, while the pair 8 and 9 keeps colliding,
    // which shows that the rule was not applied too widely.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(platform.KeepAwake());
    // No language was named on the command line here, so Russian is the default.
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Debug, "Loading ru localization"));
    const LocalizationService& texts = container.Resolve<LocalizationService>();
    ASSERT_NE(texts.ActiveLocalization(), nullptr);
    EXPECT_EQ(texts.Localize("spell-recharge-min"), " мин");

    EXPECT_TRUE(attribution.Initialised());
    EXPECT_EQ(attribution.AppId(), "YOUR_ANDROID_PACKAGE_NAME_HERE");
    EXPECT_EQ(attribution.CallbackObject(), "GameManager");
    // The key was accepted, and yet no captured line may contain it.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(VALID_KEY), std::string::npos) << line.text;
}

#ifdef BRINDLEMARK_DEV
// Development builds look at screens in either language; a language without texts is named and Russian stays.
TEST_F(GameManagerSceneTest, TheCommandLineNamesTheLanguage) {
    struct Case {
        // The value given to the flag, the text then expected from the localization service, and
        // the error to look for, or null where the language has texts.
        const char* language;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"en", " min", nullptr},
        {"fr", " мин", "--language takes one of en, ru, not 'fr'"},
    };
    // Both cases share one localization service, so after English the 'fr' case also shows that
    // start-up goes back to Russian instead of keeping the previous language.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        brindle::LogCapture log;
        config.Extra[GameManager::LANGUAGE_FLAG] = c.language;
        start(std::nullopt);
        EXPECT_EQ(container.Resolve<LocalizationService>().Localize("spell-recharge-min"), c.text);
        if (c.error) {
            EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, c.error));
        }
    }
}
#endif

TEST_F(GameManagerSceneTest, AttributionStaysOffWithoutAGoodKey) {
    struct Case {
        std::optional<std::string> key;
        const char* warning;
    };
    // The last key does have 22 characters, 6 + 10 + 6, and fails on the exclamation mark alone,
    // so checking the length would not be enough.
    const Case cases[] = {
        {std::nullopt, "No attribution developer key set"},
        {"short", "is not 22 letters and digits"},
        {"abcDEF0123456789ghiJK!", "is not 22 letters and digits"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the warning of an earlier start from satisfying a
        // later check.
        brindle::LogCapture log;
        start(c.key);
        EXPECT_FALSE(attribution.Initialised()) << c.warning;
        EXPECT_TRUE(log.Contains(brindle::LogLevel::Warning, c.warning)) << c.warning;
        // A refused key must stay out of the log as well: the warning describes the expected form
        // without quoting the value. The first case has no key to search for.
        if (c.key) {
            for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(*c.key), std::string::npos) << line.text;
        }
    }
}

#ifdef BRINDLEMARK_DEV
// Development runs choose over the scene's switch whether the tutorial starts; skipping it wins.
TEST_F(GameManagerSceneTest, TheCommandLineSwitchesTheTutorialOnOrOff) {
    struct Case {
        // The switch as the scene sets it, the flags given on the command line, and whether the
        // tutorial should be on after start-up.
        bool scene;
        std::vector<const char*> flags;
        bool shows;
    };
    const Case cases[] = {
        {false, {}, false},
        {true, {}, true},
        {false, {GameManager::SHOW_TUTORIAL_FLAG}, true},
        {true, {GameManager::SKIP_TUTORIAL_FLAG}, false},
        {false, {GameManager::SHOW_TUTORIAL_FLAG, GameManager::SKIP_TUTORIAL_FLAG}, false},
    };
    for (const Case& c : cases) {
        // The configuration outlives a case. Without clearing it the fourth row would still carry
        // the show flag of the third and would test both flags together instead of skipping alone.
        config.Extra.clear();
        std::string named = c.scene ? "scene on" : "scene off";
        for (const char* flag : c.flags) {
            config.Extra[flag] = "";
            named += std::string(" --") + flag;
        }
        // The result is read from the manager's own field, so start-up has to write the command
        // line's choice back over the scene's value.
        EXPECT_EQ(start(std::nullopt, c.scene).ShowTutorial, c.shows) << named;
    }
}
#endif

// Checks the order of the two sources and the ways of having no key. An environment value wins
// over the file; a file that is not a JSON object gives a warning and no key; a missing file or no
// file path gives no key either.
TEST(DeveloperKeySettingTest, EnvironmentFirstThenTheSettingsFile) {
    brindle::testing::TempDir dir;
    const auto file = dir.Write("settings.json", std::string(R"({"AttributionDeveloperKey": ")") + VALID_KEY + "\"}");
    const auto bad = dir.Write("bad.json", "[1, 2]");
    const DeveloperKeySetting::Environment none = [](const char*) { return std::nullopt; };
    // Returns a key that differs from the one in the file, so the result tells which source
    // answered.
    const DeveloperKeySetting::Environment other = [](const char*) {
        return std::optional<std::string>("ZZZZZZZZZZZZZZZZZZZZZZ");
    };
    brindle::LogCapture log;
    EXPECT_EQ(DeveloperKeySetting::Read(none, file), VALID_KEY);
    EXPECT_EQ(DeveloperKeySetting::Read(other, file), "ZZZZZZZZZZZZZZZZZZZZZZ");
    EXPECT_EQ(DeveloperKeySetting::Read(none, bad), std::nullopt);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Warning, "is not a JSON object"));
    EXPECT_EQ(DeveloperKeySetting::Read(none, dir.Path() / "missing.json"), std::nullopt);
    EXPECT_EQ(DeveloperKeySetting::Read(none, std::nullopt), std::nullopt);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(VALID_KEY), std::string::npos) << line.text;
}

}  // namespace
}  // namespace brindlemark
