/*
 * Installs the game's bindings from a scene still under construction and checks the resulting
 * container on three levels: the exact list of bindings, the services resolved from it, and a
 * whole game start. Tests of the list run InstallBindings on an empty container and never build
 * it. The others first bind the engine's objects, then install, then call Build, and only after
 * that resolve anything. The scene's debug switch and an optional service setting decide which
 * backend client the game gets.
 */
#include "game/main_installer.hpp"

#include "battle/ai/target_searcher_factory.hpp"
#include "battle/battle_manager.hpp"
#include "battle/effects/damage_numbers_canvas.hpp"
#include "battle/effects/damage_numbers_manager.hpp"
#include "battle/effects/effects_manager.hpp"
#include "battle/impacts/impact_manager.hpp"
#include "battle/pathfinding/game_grid.hpp"
#include "battle/spells/i_spell_manager.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/net/backend_service_client.hpp"
#include "engine/net/http_client.hpp"
#include "engine/platform/device_id.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_type_registration.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/camera/camera_service.hpp"
#include "foundation/camera/camera_zones_behaviour.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_mobile_back_event.hpp"
#include "foundation/factories/bullet_factory.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/factories/object_factory.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/foundation_types.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/camera_service_control.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/i_tutorial_state.hpp"
#include "foundation/services/input_controller.hpp"
#include "foundation/services/input_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/preferenses_service.hpp"
#include "foundation/services/time_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "game/game_manager.hpp"
#include "game/game_types.hpp"
#include "progression/backend/offline_backend_client.hpp"
#include "progression/backend/retrying_backend_client.hpp"
#include "progression/defenders_manager.hpp"
#include "progression/loading_screen_behaviour.hpp"
#include "progression/loading_splash_behaviour.hpp"
#include "progression/magic_manager.hpp"
#include "progression/progression_types.hpp"
#include "progression/quest_manager.hpp"
#include "progression/shop_manager.hpp"
#include "progression/spells/spell_manager.hpp"
#include "progression/startup_manager.hpp"
#include "progression/tutorial/tutorial_service.hpp"
#include "progression/weapons_manager.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/support/temp_dir.hpp"
#include "ui/missions/ui_missions_manager.hpp"
#include "ui/town/reminders_behaviour.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using brindle::BindingKind;

// The part of a binding's description that the tests compare. The flag withInterfaces and the list
// are separate because a type can be bound with its interfaces and still list none, as
// DefendersManager does.
struct Row {
    std::string type;
    BindingKind kind;
    bool withInterfaces;
    std::vector<std::string> interfaces;
    bool eager;
};

// The rows in binding order; services that join later take their places between these. The backend client leads
// the singletons.
std::vector<Row> expectedRows(bool withReferences = true) {
    // The result is compared index by index, so a new binding needs its row at the very position
    // where the installer makes it.
    std::vector<Row> rows;
    // Unset scene references leave no gap or empty row; their nine rows are simply absent and the
    // list begins with the backend client.
    if (withReferences) {
        rows = {
            {"brindle::Camera", BindingKind::Instance, false, {}, false},
            {"brindle::Canvas", BindingKind::Instance, false, {}, false},
            {"brindlemark::DamageNumbersCanvas", BindingKind::Instance, false, {}, false},
            {"brindle::RectTransform", BindingKind::Instance, false, {}, false},
            {"brindlemark::CameraZonesBehaviour", BindingKind::Instance, false, {}, false},
            {"brindlemark::UIMissionsManager", BindingKind::Instance, true, {"brindlemark::IMissionsPreloader"}, false},
            {"brindlemark::AnalyticsAdapter", BindingKind::Instance, false, {}, false},
            {"brindlemark::LoadingSplashBehaviour", BindingKind::Instance, false, {}, false},
            {"brindlemark::RemindersBehaviour", BindingKind::Instance, false, {}, false},
        };
    }
    // The offline client is expected even with the debug switch off, because the tests that
    // compare this list bind no backend service settings. The rows marked eager are the ones built
    // together with the container; the others wait until something asks for them.
    const std::vector<Row> rest = {
        {"brindlemark::OfflineBackendClient", BindingKind::Single, true, {"brindlemark::IBackendClient"}, false},
        {"brindlemark::TutorialService",
         BindingKind::Single,
         true,
         {"brindlemark::ITutorialGate", "brindlemark::ITutorialState"},
         false},
        {"brindlemark::GameManager", BindingKind::Single, false, {}, false},
        {"brindlemark::StartupManager", BindingKind::Single, false, {}, false},
        {"brindlemark::DefendersManager", BindingKind::Single, true, {}, true},
        {"brindlemark::WeaponsManager", BindingKind::Single, false, {}, true},
        {"brindlemark::TimeService", BindingKind::Single, true, {"brindlemark::ITimeService"}, false},
        {"brindlemark::EventService", BindingKind::Single, false, {}, false},
        {"brindlemark::CameraService", BindingKind::Single, true, {}, false},
        {"brindlemark::CameraServiceControl", BindingKind::Single, true, {"brindlemark::ICameraControl"}, false},
        {"brindlemark::InputController", BindingKind::Single, false, {}, false},
        {"brindlemark::InputService", BindingKind::Single, true, {}, false},
        {"brindlemark::PreferensesService", BindingKind::Single, false, {}, false},
        {"brindlemark::LocalizationService", BindingKind::Single, false, {}, false},
        {"brindlemark::BalanceService", BindingKind::Single, false, {}, false},
        {"brindlemark::MagicManager", BindingKind::Single, false, {}, false},
        {"brindlemark::ShopManager", BindingKind::Single, false, {}, false},
        {"brindlemark::QuestManager", BindingKind::Single, false, {}, false},
        {"brindlemark::GameModelService", BindingKind::Single, false, {}, false},
        {"brindlemark::UiService", BindingKind::Single, false, {}, false},
        {"brindlemark::ObjectFactory", BindingKind::Single, false, {}, false},
        {"brindlemark::BulletFactory", BindingKind::Single, false, {}, false},
        {"brindlemark::UiFactory", BindingKind::Single, false, {}, false},
        {"brindlemark::ExternalTemplateFactory", BindingKind::Single, false, {}, false},
        {"brindlemark::SpriteCache", BindingKind::Single, false, {}, false},
        {"brindlemark::EffectsManager", BindingKind::Single, false, {}, false},
        {"brindlemark::TargetSearcherFactory", BindingKind::Single, false, {}, false},
        {"brindlemark::GameGrid", BindingKind::Single, true, {"brindlemark::IPath"}, false},
        {"brindlemark::EnemyWaveGenerator", BindingKind::Single, false, {}, false},
        {"brindlemark::BattleManager", BindingKind::Single, false, {}, false},
        {"brindlemark::DamageNumbersManager", BindingKind::Single, true, {}, true},
        {"brindlemark::ImpactManager", BindingKind::Single, true, {}, false},
        {"brindlemark::SpellManager", BindingKind::Single, true, {"brindlemark::ISpellManager"}, true},
    };
    // Scene references come ahead of the singletons.
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

// Holds an empty scene and container for each test and offers two helpers: buildScene() makes the
// objects the installer looks at, and expectRows() compares what it bound. The installer is
// returned without having run, so a test can add bindings or pick its moment before calling
// InstallBindings.
class MainInstallerTest : public ::testing::Test {
protected:
    // The scene as the application has it during installation: objects still under construction.
    MainInstaller& buildScene(bool withGameManager, bool debugMode = false, bool withReferences = true) {
        // The GameManager is placed under a parent, so the installer has to find it below the top
        // level of the scene.
        if (withGameManager) {
            brindle::GameObject& parent = scene.CreateUnderConstruction("Managers", nullptr);
            scene.CreateUnderConstruction("GameManager", &parent).AddComponent<GameManager>().DebugMode = debugMode;
        }
        // The installer object exists even when its references are left out, which is the case the
        // error messages about unset fields describe.
        MainInstaller& installer = scene.CreateUnderConstruction("Installer", nullptr).AddComponent<MainInstaller>();
        if (withReferences) {
            auto& camera = scene.CreateUnderConstruction("Main Camera", nullptr).AddComponent<brindle::Camera>();
            // A screen's canvas ahead of the default one: only the scene's reference says which is the default.
            scene.CreateUnderConstruction("ScreenCanvas", nullptr).AddComponent<brindle::Canvas>();
            auto& canvas = scene.CreateUnderConstruction("DefaultCanvas", nullptr).AddComponent<brindle::Canvas>();
            auto& numbers =
                scene.CreateUnderConstruction("DamageNumbersCanvas", nullptr).AddComponent<DamageNumbersCanvas>();
            auto& rect = scene.CreateUnderConstruction("Visible", nullptr).AddComponent<brindle::RectTransform>();
            auto& zones = scene.CreateUnderConstruction("Zones", nullptr).AddComponent<CameraZonesBehaviour>();
            auto& adapter = scene.CreateUnderConstruction("Analytics", nullptr).AddComponent<AnalyticsAdapter>();
            auto& splash = scene.CreateUnderConstruction("Splash", nullptr).AddComponent<LoadingSplashBehaviour>();
            auto& missions = scene.CreateUnderConstruction("Missions", nullptr).AddComponent<UIMissionsManager>();
            auto& reminders = scene.CreateUnderConstruction("Reminders", nullptr).AddComponent<RemindersBehaviour>();
            // These assignments need not follow the binding order. MissionsManager, for instance,
            // is set here after AnalyticsAdapter but is expected before it in the container.
            installer.MainCamera = brindle::Ref<brindle::Camera>(&camera);
            installer.DefaultCanvas = brindle::Ref<brindle::Canvas>(&canvas);
            installer.DamageNumbersCanvas = brindle::Ref<DamageNumbersCanvas>(&numbers);
            installer.CameraVisibleRect = brindle::Ref<brindle::RectTransform>(&rect);
            installer.CameraZones = brindle::Ref<CameraZonesBehaviour>(&zones);
            installer.AnalyticsAdapter = brindle::Ref<AnalyticsAdapter>(&adapter);
            installer.LoadingSplash = brindle::Ref<LoadingSplashBehaviour>(&splash);
            installer.MissionsManager = brindle::Ref<UIMissionsManager>(&missions);
            installer.Reminders = brindle::Ref<RemindersBehaviour>(&reminders);
        }
        return installer;
    }

    // Compares the whole container, so it fits only a test that bound nothing before the
    // installer: the engine's own bindings would add rows and shift the rest.
    void expectRows(bool withReferences = true) {
        const std::vector<brindle::BindingInfo> rows = container.Bindings();
        const std::vector<Row> expected = expectedRows(withReferences);
        // Stops this helper when the sizes differ, since the loop below indexes both lists with
        // the same i.
        ASSERT_EQ(rows.size(), expected.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].type, expected[i].type) << "row " << i;
            EXPECT_EQ(rows[i].kind, expected[i].kind) << rows[i].type;
            EXPECT_EQ(rows[i].withInterfaces, expected[i].withInterfaces) << rows[i].type;
            EXPECT_EQ(rows[i].interfaces, expected[i].interfaces) << rows[i].type;
            EXPECT_EQ(rows[i].eager, expected[i].eager) << rows[i].type;
        }
    }

    brindle::AssetIndex assets{std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"};
    brindle::TextResources resources{assets};
    brindle::Scene scene;
    brindle::Container container;
};

// What the engine binds for the game's services before the installer runs.
struct EngineBindings {
    explicit EngineBindings(brindle::Scene& scene) : scene(scene) {}
    // Call this before Build(), because the game's services take these objects as dependencies
    // when they are made. Tests that only compare the binding list leave it out.
    void BindTo(brindle::Container& container) {
        container.BindInstance(scene);
        container.BindInstance(scene.GetTime());
        container.BindInstance(preferences);
        container.BindInstance(assets);
        container.BindInstance(resources);
        container.BindInstance(registry);
        container.BindInstance(templates);
        container.BindInstance(input);
    }

    brindle::Scene& scene;
    // Stands before preferences, whose file path is taken from it during initialisation. The
    // temporary folder keeps stored preferences apart from those of other runs.
    brindle::testing::TempDir folder;
    brindle::Preferences preferences{folder.Path() / "prefs.json"};
    brindle::AssetIndex assets{std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"};
    brindle::TextResources resources{assets};
    // Empty until a test registers types. Resolving the services does not need them, but loading
    // screens from templates does.
    brindle::TypeRegistry registry;
    // The reader keeps a pointer to this object and reads through its resources, so the object has
    // to stay alive and in place for as long as templates are loaded.
    brindle::TemplateLoader templates{registry, [this](std::string_view key) { return resources.ReadText(key); }};
    brindle::Input input;
};

TEST_F(MainInstallerTest, BindsTheServicesInOrder) {
    brindle::LogCapture log;
    buildScene(true).InstallBindings(container);
    expectRows();
    // The expected rows are the same with and without a GameManager, so the absence of this error
    // is what shows that the one in the scene was found.
    EXPECT_FALSE(log.Contains(brindle::LogLevel::Error, "GameManager"));
}

TEST_F(MainInstallerTest, DebugModeBindsTheOfflineBackendForEveryone) {
    EngineBindings engine(scene);
    engine.BindTo(container);
    buildScene(true, true).InstallBindings(container);
    container.Build();
    // The eager managers exist once built; of the two, the defenders manager is ticked.
    for (const brindle::BindingInfo& row : container.Bindings()) {
        if (row.type != "brindlemark::DefendersManager" && row.type != "brindlemark::WeaponsManager") continue;
        EXPECT_TRUE(row.created) << row.type;
        EXPECT_EQ(row.ticked, row.type == "brindlemark::DefendersManager") << row.type;
    }
    // The interface and the concrete class must lead to one object. The cast turns the concrete
    // pointer into its interface part, so that the two addresses can be compared.
    EXPECT_EQ(&container.Resolve<IBackendClient>(),
              static_cast<IBackendClient*>(&container.Resolve<OfflineBackendClient>()));
}

// A scene without the GameManager is reported but does not stop the installation: the rows are
// those of a normal scene with the debug switch off.
TEST_F(MainInstallerTest, WithoutAGameManagerInstallsWithDefaultsAndSaysSo) {
    brindle::LogCapture log;
    buildScene(false).InstallBindings(container);
    expectRows();
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "The scene has no 'GameManager' object"));
}

TEST_F(MainInstallerTest, SceneReferencesThatAreNotSetStayUnboundAndAreNamed) {
    brindle::LogCapture log;
    buildScene(true, false, false).InstallBindings(container);
    expectRows(false);
    // Each unset field is looked for by its own name, so a single general message would not pass.
    for (const char* field : {"MainCamera", "DefaultCanvas", "DamageNumbersCanvas", "CameraVisibleRect", "CameraZones",
                              "MissionsManager", "AnalyticsAdapter", "LoadingSplash", "Reminders"})
        EXPECT_TRUE(
            log.Contains(brindle::LogLevel::Error, std::string("The scene sets no '") + field + "' on its 'Installer'"))
            << field;
}

TEST_F(MainInstallerTest, OneClockUnderBothNamesAndTheGameManagerIsNeverMadeByTheContainer) {
    EngineBindings engine(scene);
    engine.BindTo(container);
    buildScene(true).InstallBindings(container);
    container.Build();
    // Two clocks would let one part of the game stop time while another went on, so both names
    // have to give the same object.
    EXPECT_EQ(&container.Resolve<ITimeService>(), static_cast<ITimeService*>(&container.Resolve<TimeService>()));
    // The GameManager does have a row among the bindings, yet asking for it throws here, where the
    // scene's object has not been brought to life.
    EXPECT_THROW(container.Resolve<GameManager>(), brindle::ContainerError);
}

// Resolves each listed type in turn. EXPECT_NO_THROW is a statement and cannot stand in a fold
// expression, so it is wrapped in a lambda that is called on the spot, and the comma fold runs one
// such call per type from left to right. A failure names its type and the remaining types are
// still tried.
template <typename... Services>
void expectEachResolves(brindle::Container& container) {
    (
        [&container] {
            EXPECT_NO_THROW(container.Resolve<Services>()) << brindle::Container::TypeName(typeid(Services));
        }(),
        ...);
}

// The parameter is the value of the GameManager's DebugMode.
class MainInstallerSwitchTest : public MainInstallerTest, public ::testing::WithParamInterface<bool> {};

// The backend the game plays on is chosen by a switch; no service may depend on which one it is.
TEST_P(MainInstallerSwitchTest, EveryServiceResolvesWhateverTheDebugSwitch) {
    brindle::LogCapture log;
    EngineBindings engine(scene);
    engine.BindTo(container);
    buildScene(true, GetParam()).InstallBindings(container);
    container.Build();
    // The list is written by hand, so a new service is covered once it is added here. Interfaces
    // stand beside their classes because each name is a separate request to the container.
    // GameManager is left out, since resolving it throws.
    expectEachResolves<IBackendClient, TutorialService, ITutorialGate, DefendersManager, WeaponsManager, TimeService,
                       ITimeService, EventService, CameraService, ICameraControl, InputController, InputService,
                       PreferensesService, LocalizationService, BalanceService, MagicManager, ShopManager, QuestManager,
                       GameModelService, UiService, ObjectFactory, BulletFactory, UiFactory, ExternalTemplateFactory,
                       SpriteCache, EffectsManager, TargetSearcherFactory, GameGrid, BattleManager,
                       DamageNumbersManager, ImpactManager, SpellManager, ISpellManager>(container);
}

// Runs the test twice, with the switch off and on.
INSTANTIATE_TEST_SUITE_P(DebugSwitch, MainInstallerSwitchTest, ::testing::Bool());

// Our service serves the game where the application names one and the debug switch is off; otherwise the built-in
// offline backend does.
struct BackendCase {
    bool debugMode;
    bool serviceNamed;
    // True when the retrying client is expected, false when the offline one is.
    bool retrying;
};

// Adds the backend cases to the common fixture; each case gets its own scene and container.
class MainInstallerBackendTest : public MainInstallerTest, public ::testing::WithParamInterface<BackendCase> {};

TEST_P(MainInstallerBackendTest, TheRetryingClientOverTheNamedServiceUnlessInDebugMode) {
    const BackendCase c = GetParam();
    EngineBindings engine(scene);
    engine.BindTo(container);
    // The test looks only at the type of the client and makes no call through it, so no service
    // has to be listening.
    brindle::NullHttpClient http;
    brindle::DeviceId device(brindle::DeviceId::Generate());
    brindle::BackendServiceSettings settings{"http://127.0.0.1:9"};
    container.BindInstance<brindle::IHttpClient>(http);
    container.BindInstance(device);
    // Whether this binding exists is the only difference between the first and the third case. It
    // has to be made before InstallBindings, the call under test that sets up the backend.
    if (c.serviceNamed) container.BindInstance(settings);
    buildScene(true, c.debugMode).InstallBindings(container);
    container.Build();
    IBackendClient& backend = container.Resolve<IBackendClient>();
    // The two checks together show that the client is of the expected class and not of the other
    // one.
    EXPECT_EQ(dynamic_cast<RetryingBackendClient*>(&backend) != nullptr, c.retrying);
    EXPECT_EQ(dynamic_cast<OfflineBackendClient*>(&backend) != nullptr, !c.retrying);
}

// In turn: debug off with a service named gives the retrying client; debug on gives the offline
// one although a service is named; debug off with no service named gives the offline one again.
INSTANTIATE_TEST_SUITE_P(Backends, MainInstallerBackendTest,
                         ::testing::Values(BackendCase{false, true, true}, BackendCase{true, true, false},
                                           BackendCase{false, false, false}));

// Presses the back key once while the tutorial shows and once after, counting the events that
// reach a subscriber. The final count of 1 instead of 2 also shows that the first press was
// dropped and not held back until the tutorial ended.
TEST_F(MainInstallerTest, TheBackKeyIsIgnoredWhileTheTutorialShows) {
    EngineBindings engine(scene);
    engine.BindTo(container);
    buildScene(true).InstallBindings(container);
    container.Build();
    int backs = 0;
    container.Resolve<EventService>().Subscribe<UiMobileBackEvent>([&](const UiMobileBackEvent&) {
        ++backs;
        return true;
    });
    TutorialService& tutorial = container.Resolve<TutorialService>();
    // The flag is changed below through the class, so the interface has to lead to the same object
    // for other services to see the change.
    EXPECT_EQ(&container.Resolve<ITutorialState>(), static_cast<ITutorialState*>(&tutorial));
    InputService& input = container.Resolve<InputService>();
    // Carries one full key press through the engine's input. BeginFrame makes the press visible
    // for the frame in which the service ticks; the release and the second BeginFrame then clear
    // it, so that the next call counts as a new press and not as a key still held.
    const auto pressBack = [&] {
        engine.input.KeyPressed(brindle::Key::Escape);
        engine.input.BeginFrame();
        input.Tick();
        engine.input.KeyReleased(brindle::Key::Escape);
        engine.input.BeginFrame();
    };

    tutorial.Showing = true;
    pressBack();
    EXPECT_EQ(backs, 0);
    tutorial.Showing = false;
    pressBack();
    EXPECT_EQ(backs, 1);
}

// The scene also holds 'ScreenCanvas', created before the default one. A factory that took the
// first canvas it met would return that name, so the check passes only when the installer's
// reference is used.
TEST_F(MainInstallerTest, UiCopiesGoUnderTheScenesDefaultCanvas) {
    EngineBindings engine(scene);
    engine.BindTo(container);
    buildScene(true).InstallBindings(container);
    container.Build();
    const brindle::GameObject* canvas = container.Resolve<UiFactory>().DefaultCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->Name(), "DefaultCanvas");
}

// The start of the game: the game manager's creation runs the login chain on the built-in backend behind the
// loading screen, which closes into the town once its bar has run.
TEST_F(MainInstallerTest, TheGameOpensOnTheLoadingScreenAndReachesTheTown) {
    EngineBindings engine(scene);
    // The types are registered before anything is loaded, because the loading screen is made while
    // the scene comes to life and its components are looked up in this registry.
    brindle::registerRenderTypes(engine.registry);
    brindle::registerEngineUiTypes(engine.registry);
    registerFoundationTypes(engine.registry);
    registerProgressionTypes(engine.registry);
    registerGameTypes(engine.registry);
    engine.BindTo(container);
    testing::SilentAnalyticsClient analytics;
    // Bound before Build() and only in this test, the one in this group that brings the scene's
    // objects to life.
    container.BindInstance<brindle::IAnalyticsClient>(analytics);
    // The debug switch selects the offline backend, so the login chain needs no service and can
    // finish within the start itself.
    buildScene(true, true).InstallBindings(container);
    container.Build();
    // Set before the objects come to life, so that their components have their services when their
    // start-up code runs. It follows Build() because the injection draws on the finished
    // container.
    scene.SetComponentInjector([this](brindle::Component& c) { container.InjectComponent(c); });
    // The roots are copied into a list first, because bringing an object to life can create
    // further objects, and the scene's own list must not change under the loop.
    std::vector<brindle::GameObject*> roots;
    for (brindle::Transform* root : scene.Roots()) roots.push_back(&root->GetGameObject());
    for (brindle::GameObject* root : roots) scene.BringToLife(*root);

    UiService& screens = container.Resolve<UiService>();
    // Stops here unless exactly one screen is open, since the next check looks at the top one.
    ASSERT_EQ(screens.Level(), 1);
    EXPECT_NE(dynamic_cast<LoadingScreenBehaviour*>(screens.Top()), nullptr);
    EXPECT_FALSE(container.Resolve<StartupManager>().Loading()) << "the built-in backend answers at once";
    // Filled tower zones show that the player's data has arrived in the model and not merely that
    // the chain has ended.
    EXPECT_FALSE(container.Resolve<GameModelService>().PlayerModel.TowerZones.empty());
    // At 60 frames a second the 2 s take 120 frames; the limit of 130, about 2.17 s, leaves a few
    // for rounding and for the closing itself. The loop ends early once the screen is gone, and a
    // screen that never closes fails the next check instead of hanging the test.
    for (int frame = 0; frame < 130 && screens.Level() > 0; ++frame) scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(screens.Level(), 0) << "closed after 2 s of game time";
    // Closing the loading screen must also leave the game playable: the clock runs and the back
    // key is no longer blocked.
    EXPECT_TRUE(container.Resolve<ITimeService>().Active());
    EXPECT_FALSE(screens.BackstackBlocked());
}

}  // namespace
}  // namespace brindlemark
