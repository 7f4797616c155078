/*
 * Runs headless applications on scenes built in code or read from a JSON template, and checks exit
 * codes, frame counts, logged errors and the order of the start-up steps. The installer, the
 * service and the component below each leave an entry in one shared journal, which tests compare
 * with the expected sequence: bindings first, then creation, injection, Awake and, after the
 * frames, disposal. Small probe systems added to the application observe it from inside a frame.
 * The last two tests stand apart and check display detection and signal handling without an
 * application.
 */
#include "engine/app/application.hpp"

#include "engine/app/quit_signals.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/di/i_installer.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/temp_dir.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <map>

namespace brindle {
namespace {

using ::testing::ElementsAre;
using testing::FixturesDir;
using testing::TempDir;

// Global because the container and the type registry create the objects that write to it, with no
// way to hand them a fixture. It therefore has to be cleared before each run that is compared.
std::vector<std::string> journal;

// A ticked, disposed service that counts frames in the preferences.
class FrameCounter : public ITickable, public IDisposable {
public:
    explicit FrameCounter(Preferences& prefs) : prefs(prefs) {}
    // Journals before resolving, so the entry marks the moment the container starts to build the
    // service.
    static std::unique_ptr<FrameCounter> Create(Container& c) {
        journal.push_back("create counter");
        return std::make_unique<FrameCounter>(c.Resolve<Preferences>());
    }
    // Relies on a missing key reading as 0: with a fresh data folder, 12 ticks leave exactly 12.
    void Tick() override { prefs.SetInt("Frames", prefs.GetInt("Frames") + 1); }
    void Dispose() override { journal.push_back("dispose counter"); }
    Preferences& prefs;
};

// The scene's installer and a component that needs the service in Awake.
class TestInstaller : public Component, public IInstaller {
public:
    void InstallBindings(Container& c) override {
        journal.push_back("install");
        // WithInterfaces is what lets the run find the service as ITickable and IDisposable.
        // NonLazy has it built even if no component asks for it.
        c.Bind<FrameCounter>().WithInterfaces().NonLazy();
    }
};

// Shows whether injection came before Awake: the pointer starts as null, so a wrong order would
// journal "awake without".
class Manager : public Component, public IInjectable {
public:
    void Inject(Container& c) override {
        // Has to come before the journal entry: with no binding the resolve fails here and the
        // journal stays empty, which the broken-scene test checks.
        counter = &c.Resolve<FrameCounter>();
        journal.push_back("inject manager");
    }
    void Awake() override { journal.push_back(counter != nullptr ? "awake with counter" : "awake without"); }
    FrameCounter* counter = nullptr;
};

class ApplicationTest : public ::testing::Test {
protected:
    // Each test gets an empty journal and its own data folder, so preferences saved by one test
    // can't change the count in another. The console switch is global, hence the reset in
    // TearDown.
    void SetUp() override {
        journal.clear();
        Log::SetConsoleEnabled(false);
        config.Headless = true;
        config.DataDir = data.Path();
        config.AssetsDir = FixturesDir() / "assets";
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // Builds the objects under construction, so adding the components doesn't wake them, and
    // returns just the roots.
    static std::vector<GameObject*> buildScene(Application& app) {
        GameObject& root = app.GetScene().CreateUnderConstruction("GameManager", nullptr);
        root.AddComponent<TestInstaller>();
        root.AddComponent<Manager>();
        return {&root};
    }

    TempDir data;
    AppConfig config;
};

TEST_F(ApplicationTest, AssemblesTheSceneRunsTheFramesAndShutsDownInOrder) {
    config.Frames = 12;
    config.FixedDt = 0.05f;
    config.Seed = 99;
    // Declared outside the block because the probe that fills it is gone with the application when
    // the value is checked.
    double realTime = 0.0;
    {
        Application app(config);
        app.SetSceneBuilder(buildScene);
        app.SetInstaller([](Application& a) {
            journal.push_back("installer hook");
            EXPECT_TRUE(a.SceneContainer().HasBinding<FrameCounter>());  // the scene's own installer ran first
        });
        struct Probe : EngineSystem {
            double* realTime;
            // Overwritten at each frame's end, so the value of the last frame remains: 12 steps of
            // 0.05 give 0.6 seconds.
            void EndFrame(Scene& scene) override { *realTime = scene.GetTime().RealTimeSinceStart(); }
        };
        auto probe = std::make_unique<Probe>();
        probe->realTime = &realTime;
        app.AddSystem(std::move(probe));

        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.FrameCount(), 12);
        EXPECT_TRUE(app.Headless());
    }
    EXPECT_NEAR(realTime, 12 * 0.05, 1e-5);
    EXPECT_THAT(journal, ElementsAre("install", "installer hook", "create counter", "inject manager",
                                     "awake with counter", "dispose counter"));
    EXPECT_EQ(Preferences(data.Path() / Preferences::FILE_NAME).GetInt("Frames"), 12);
    EXPECT_EQ(Random::Shared().Value(), Random(99).Value());  // seeded, and nothing drew during the run
}

TEST_F(ApplicationTest, WithoutAFixedStepAHeadlessFrameIsASixtiethOfASecond) {
    config.Frames = 3;
    double realTime = 0.0;
    Application app(config);
    struct Probe : EngineSystem {
        double* realTime;
        void EndFrame(Scene& scene) override { *realTime = scene.GetTime().RealTimeSinceStart(); }
    };
    auto probe = std::make_unique<Probe>();
    probe->realTime = &realTime;
    app.AddSystem(std::move(probe));
    EXPECT_EQ(app.Run(), 0);
    EXPECT_NEAR(realTime, 3.0 / 60.0, 1e-5);
}

TEST_F(ApplicationTest, AGameThatCannotBeAssembledEndsWithAnError) {
    config.Frames = 5;  // a fault here must end the run before any frame
    LogCapture log;
    Application app(config);
    // Asks for a service that nothing has bound. Run has to turn the failure into exit code 1 and
    // a log entry instead of letting it escape.
    app.SetInstaller([](Application& a) { a.SceneContainer().Resolve<FrameCounter>(); });
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be assembled: No binding for"));
    EXPECT_EQ(app.FrameCount(), 0);
}

TEST_F(ApplicationTest, ASystemCanEndTheRunAndTheDefaultSceneHasItsTwoObjects) {
    Application app(config);  // no frame limit
    struct Quitter : EngineSystem {
        Application* app;
        std::vector<std::string> names;
        void Update(Scene& scene) override {
            for (Transform* root : scene.Roots()) names.push_back(root->GetGameObject().Name());
            // The only way out of this run, as no frame limit is set. The current frame is still
            // completed and counted, so the count ends at 1; a second Update would list the root
            // names twice.
            app->RequestQuit();
        }
    };
    auto quitter = std::make_unique<Quitter>();
    quitter->app = &app;
    // The application takes ownership of the system, so this plain pointer is valid just as long
    // as the application lives.
    Quitter* seen = quitter.get();
    app.AddSystem(std::move(quitter));
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FrameCount(), 1);
    EXPECT_THAT(seen->names, ElementsAre("GameManager", "Main Camera"));
}

TEST_F(ApplicationTest, TheGameSceneTemplateIsInstalledBeforeAnythingWakes) {
    TempDir assets;
    assets.Write("Scenes/Game.json", R"({"name": "Game", "children": [
        {"name": "GameManager", "components": [{"type": "Manager"}]},
        {"name": "Installer", "components": [{"type": "TestInstaller"}]}]})");
    config.AssetsDir = assets.Path();
    config.Frames = 2;
    Application app(config);
    // The template refers to components by name, so both types must be registered before Run loads
    // it.
    app.Types().Register<Manager>("Manager");
    app.Types().Register<TestInstaller>("TestInstaller");
    app.SetInstaller([](Application& a) {
        // Nothing of the scene is awake or visible to Find yet, but the objects exist.
        EXPECT_EQ(a.GetScene().Find("GameManager"), nullptr);
        // The template's top object "Game" is the single root; the manager and the installer are
        // its children.
        EXPECT_EQ(a.GetScene().Roots().size(), 1u);
    });
    EXPECT_EQ(app.Run(), 0);
    // The installer comes after the manager in the template, yet "install" is first: bindings are
    // gathered from the whole tree before any component is injected.
    EXPECT_THAT(journal,
                ElementsAre("install", "create counter", "inject manager", "awake with counter", "dispose counter"));
}

TEST_F(ApplicationTest, ABrokenSceneEndsTheRunNamingTheFaultAndNothingWakes) {
    struct Case {
        std::string scene;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {R"({"name": "Game", "children": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {"Scenes/Game", "/children/0/components/0"}},
        {R"({"name": "Game", "children": [{"name": "A", "components": [{"type": "Manager"}]}]})",  // no installer
         {"could not be assembled: No binding for", "FrameCounter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        journal.clear();
        TempDir assets;
        assets.Write("Scenes/Game.json", c.scene);
        config.AssetsDir = assets.Path();
        // Keeps the run finite should a broken scene be accepted after all.
        config.Frames = 2;
        LogCapture log;
        Application app(config);
        app.Types().Register<Manager>("Manager");
        EXPECT_EQ(app.Run(), 1);
        for (const std::string& message : c.messages) EXPECT_TRUE(log.Contains(LogLevel::Error, message)) << message;
        EXPECT_TRUE(journal.empty());
    }
}

TEST(ApplicationDisplayTest, ADisplayNeedsARealVideoDriverOrAServer) {
    using Env = std::map<std::string, std::string>;
    // A named video driver decides before the servers do: "dummy" means no display even with
    // DISPLAY set, while "kmsdrm" needs no server. An empty DISPLAY counts as unset.
    const std::pair<Env, bool> cases[] = {
        {{}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"DISPLAY", ""}}, false},
        {{{"SDL_VIDEODRIVER", "dummy"}, {"DISPLAY", ":0"}}, false},
        {{{"SDL_VIDEODRIVER", "offscreen"}}, false},
        {{{"SDL_VIDEODRIVER", "kmsdrm"}}, true},
    };
    for (const auto& [env, expected] : cases) {
        const auto lookup = [&env](const char* name) -> std::optional<std::string> {
            const auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        EXPECT_EQ(Application::DisplayAvailable(lookup), expected);
    }
}

TEST(QuitSignalsTest, InterruptAndTerminateRequestAQuitWhileInstalled) {
    for (int signal : {SIGINT, SIGTERM}) {
        QuitSignals signals;
        EXPECT_FALSE(signals.Requested());
        // raise returns after the handler has run, so the flag can be read at once. Each pass
        // makes a new object, which must start without a request.
        std::raise(signal);
        EXPECT_TRUE(signals.Requested());
    }
    // The previous (default) handlers are back: a test process that got SIGTERM now would end, so only check
    // that ours is gone.
    struct sigaction current {};
    // A null new action makes this call a pure query that leaves the handler as it is.
    sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace brindle
