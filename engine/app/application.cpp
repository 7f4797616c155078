/*
 * Runs a game from command-line settings to exit code: it builds the engine's services, assembles
 * the scene, ticks it once per frame and tears everything down again. Set-up follows dependencies:
 * the choice of renderer settles whether the run is headless, which picks the platform and the
 * clock, and the services are bound before the factories and the scene that may ask for them.
 * Scene objects stay under construction until the installers have filled the scene container, and
 * only then come to life. A set-up that fails half-way goes through the same shutdown as a
 * finished run, so the shutdown has to cope with members that were not made yet.
 */
#include "engine/app/application.hpp"

#include "engine/app/container_tick_system.hpp"
#include "engine/app/frame_clock.hpp"
#include "engine/app/quit_signals.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/di/i_installer.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/platform/app_info.hpp"
#include "engine/platform/data_directory.hpp"
#include "engine/platform/null_platform.hpp"
#include "engine/platform/sdl_platform.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/scene/scene.hpp"

#include <SDL.h>

#include <thread>
#include <tuple>

namespace brindle {
namespace {

constexpr float HEADLESS_DT = 1.0f / 60.0f;

// Walks depth-first, an object's own components before its children, so a parent's installer comes
// before those below it. The pointers are borrowed from the components and are good only while
// those live.
void collectInstallers(GameObject& object, std::vector<IInstaller*>& out) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (component.IsDestroyed()) continue;
        if (auto* installer = dynamic_cast<IInstaller*>(&component)) out.push_back(installer);
    }
    for (Transform* child : object.GetTransform().Children()) collectInstallers(child->GetGameObject(), out);
}

}  // namespace

Application::Application(AppConfig appConfig, std::filesystem::path exeDir)
    : config(std::move(appConfig)), executableDir(std::move(exeDir)) {}

Application::~Application() = default;

// Only stores the factory; setUp calls the factories in the order they were added, so systems have
// to be added before Run.
void Application::AddSystem(SystemFactory factory) { systemFactories.push_back(std::move(factory)); }

void Application::AddSystem(std::unique_ptr<EngineSystem> system) {
    // std::function needs a copyable callable: share the one-time hand-over.
    auto held = std::make_shared<std::unique_ptr<EngineSystem>>(std::move(system));
    // The system can be handed over once: a second call would return null, which setUp skips like
    // any factory that makes nothing.
    systemFactories.push_back([held](Application&) { return std::move(*held); });
}

void Application::AddEventHandler(EventHandler handler) { eventHandlers.push_back(std::move(handler)); }

// Answers 1 when set-up fails, otherwise quitCode. Both ways out pass through shutDown.
int Application::Run() {
    Log::Debug("Brindlemark " + std::string(AppInfo::Version()));
    const QuitSignals signals;
    if (!setUp()) {
        shutDown();
        return 1;
    }

    // Stays empty only for a windowed run without a fixed step. A headless run always has a value
    // after the next line, and the pacing in the loop relies on that when it dereferences it.
    std::optional<float> step = config.FixedDt;
    if (!step && headless) step = HEADLESS_DT;
    FrameClock clock(step);
    // A headless run without a frame limit keeps to real time instead of spinning a core.
    const bool paced = headless && !config.Frames;

    // `frames` counts finished ticks, so a limit of 3 ticks three times and a limit of 0 never
    // ticks.
    while (!quitRequested && !(config.Frames && frames >= *config.Frames)) {
        const auto frameStart = std::chrono::steady_clock::now();
        pollEvents();
        // A quit found while polling ends the run before another tick, so that frame is not
        // counted.
        if (quitRequested || signals.Requested()) break;
        scene->Tick(clock.Next());
        ++frames;
        if (signals.Requested()) break;
        if (paced) std::this_thread::sleep_until(frameStart + std::chrono::duration<float>(*step));
    }
    if (signals.Requested()) Log::Debug("Interrupted: shutting down");

    shutDown();
    return quitCode;
}

bool Application::setUp() {
    // Seeding comes first so that whatever set-up itself draws from the shared generator is
    // repeatable too.
    if (config.Seed) Random::Shared().Seed(*config.Seed);

    const std::filesystem::path dataDir = DataDirectory::Resolve(config.DataDir);
    // Without a usable folder the run goes on with preferences that have no file and a newly
    // generated device id. Both branches must set deviceId, because bindEngineServices
    // dereferences it.
    if (DataDirectory::Ensure(dataDir)) {
        preferences = std::make_unique<Preferences>(dataDir / Preferences::FILE_NAME);
        deviceId = DeviceId::LoadOrCreate(dataDir);
    } else {
        Log::Warning("Preferences are kept for this run only");
        preferences = std::make_unique<Preferences>();
        deviceId = DeviceId(DeviceId::Generate());
    }

    assets =
        std::make_unique<AssetIndex>(config.AssetsDir ? *config.AssetsDir : AssetIndex::DefaultRoot(executableDir));
    resources = std::make_unique<TextResources>(*assets);
    const TextResources& text = *resources;
    // Both callbacks hold a reference to the object behind `resources`, so that must not be
    // replaced while the template loader is in use.
    templates = std::make_unique<TemplateLoader>(
        types, [&text](std::string_view key) { return text.ReadText(key, {".json"}); },
        [&text](std::string_view key) { return text.FileName(key, {".json"}); });
    sprites = std::make_unique<SpriteLibrary>(*assets);

    // The loop ends the run on SIGINT/SIGTERM itself; SDL must not take those signals over.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The hint has to be set before this call to take effect. A failure is not fatal: pollEvents
    // then returns at once, and shutDown does not quit a subsystem that never started.
    sdlEvents = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!sdlEvents) Log::Warning(std::string("No event queue: ") + SDL_GetError());

    // Has to run before the platform is chosen, because it may turn `headless` on even when the
    // command line did not ask for it.
    openRenderer();
    if (!renderer) {
        Log::Error("No renderer could be made");
        return false;
    }
    if (headless) {
        platform = std::make_unique<NullPlatform>();
    } else {
        platform = std::make_unique<SdlPlatform>();
    }
    input = std::make_unique<Input>();
    // Takes the size from the renderer rather than from the settings, so input works with the size
    // that was really obtained.
    input->SetScreenSize(renderer->Width(), renderer->Height());
    inputSystem = std::make_unique<InputSystem>(*input, renderer.get());

    if (!renderFactory) {
        // The engine's own drawing: sprites through the main camera, overlays (the canvas) on top.
        auto drawing = std::make_unique<RenderSystem>(*renderer);
        drawing->SetInput(input.get());
        drawing->SetSpriteLibrary(sprites.get());
        drawing->SetSortingLayers(loadSortingLayers());
        // Only a frame limit tells in advance which frame is the last: with a limit of 10 the
        // request is for frame 10. Without one, shutDown saves the picture.
        if (config.Screenshot && config.Frames) drawing->RequestScreenshot(*config.Screenshot, *config.Frames);
        engineRenderSystem = drawing.get();
        renderSystem = std::move(drawing);
    }

    scene = std::make_unique<Scene>();
    engineContainer = std::make_unique<Container>();
    sceneContainer = std::make_unique<Container>(engineContainer.get());
    // Needs the scene and, if the engine draws, its render system to exist; the factories below
    // run afterwards, when the bindings are in place.
    bindEngineServices();

    try {
        for (const SystemFactory& factory : systemFactories) {
            if (auto system = factory(*this)) addedSystems.push_back(std::move(system));
        }
        if (renderFactory) {
            renderSystem = renderFactory(*this);
            // Unlike an added system, the render system may not be missing: it is dereferenced
            // below when the scene gets its systems.
            if (!renderSystem) throw std::runtime_error("the render system factory made nothing");
        }
    } catch (const std::exception& error) {
        Log::Error(std::string("An engine system could not be made: ") + error.what());
        return false;
    }
    tickSystem = std::make_unique<ContainerTickSystem>(*sceneContainer);
    // The scene is given references while the members here keep ownership. Input is registered
    // first, then the added systems in the order of their AddSystem calls, then the container's
    // ticks, and drawing last.
    scene->AddSystem(*inputSystem);
    for (auto& system : addedSystems) scene->AddSystem(*system);
    scene->AddSystem(*tickSystem);
    scene->AddSystem(*renderSystem);

    return startScene();
}

SortingLayers Application::loadSortingLayers() const {
    // Assets without a layer list (tools, test folders) draw every sprite in "Default" by its order; a list that
    // is there but broken is a fault of the content and is named.
    if (!assets->Contains(SortingLayers::RESOURCE, {".json"})) {
        Log::Debug("No " + std::string(SortingLayers::RESOURCE) + ": every sprite is drawn in 'Default'");
        return SortingLayers();
    }
    try {
        return SortingLayers::Load(*resources);
    } catch (const ResourceError& error) {
        Log::Error(std::string("Sorting layers: ") + error.what() + "; every sprite is drawn in 'Default'");
        return SortingLayers();
    }
}

// The link names the running binary whatever the working directory: /opt/game/bin/game gives
// /opt/game/bin. Where it cannot be read, argv0 is resolved against the current directory instead.
std::filesystem::path Application::ExecutableDir(const char* argv0) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return std::filesystem::absolute(argv0 ? argv0 : "", ec).parent_path();
}

// A non-empty SDL_VIDEODRIVER decides alone: "dummy" answers false even with DISPLAY=:0, and "x11"
// answers true even without DISPLAY. A variable that is set but empty counts as unset. True does
// not promise a window; openRenderer still handles one that fails to open.
bool Application::DisplayAvailable(const Environment& environment) {
    const auto nonEmpty = [&environment](const char* name) {
        const auto value = environment(name);
        return value && !value->empty();
    };
    if (const auto driver = environment("SDL_VIDEODRIVER"); driver && !driver->empty())
        return *driver != "dummy" && *driver != "offscreen";
    return nonEmpty("DISPLAY") || nonEmpty("WAYLAND_DISPLAY");
}

void Application::openRenderer() {
    RendererSettings settings;
    if (config.WindowSize) std::tie(settings.Width, settings.Height) = *config.WindowSize;
    headless = config.Headless;
    if (!headless && !DisplayAvailable(DataDirectory::SystemEnvironment)) {
        Log::Debug("No display: running headless");
        headless = true;
    } else if (!headless) {
        settings.Kind = RendererKind::Window;
        renderer = IRenderer::Create(settings);
        if (!renderer) {
            Log::Debug("No window could be opened: running headless");
            headless = true;
        }
    } else {
        Log::Debug("Running headless");
    }
    // Also reached after a failed window, so there may be a second attempt with another kind. A
    // failed offscreen renderer costs the screenshot but not the run; `renderer` ends up null only
    // if the last kind fails as well.
    if (headless) {
        settings.Kind = config.Screenshot ? RendererKind::Offscreen : RendererKind::None;
        renderer = IRenderer::Create(settings);
        if (!renderer && settings.Kind == RendererKind::Offscreen) {
            Log::Error("No offscreen renderer: the screenshot will not be written");
            settings.Kind = RendererKind::None;
            renderer = IRenderer::Create(settings);
        }
    }
}

void Application::bindEngineServices() {
    Container& c = *engineContainer;
    c.BindInstance(*scene);
    c.BindInstance(scene->GetTime());
    c.BindInstance(*preferences);
    c.BindInstance(*assets);
    c.BindInstance(*resources);
    c.BindInstance(types);
    c.BindInstance(*templates);
    c.BindInstance(*platform);
    c.BindInstance(*renderer);
    c.BindInstance(*input);
    c.BindInstance(*sprites);
    // Null when the game supplies its own render factory; that system is made only after these
    // bindings and is not bound here.
    if (engineRenderSystem) c.BindInstance(*engineRenderSystem);
    c.BindInstance(*deviceId);
    c.BindInstance(config);
    c.Build();
}

bool Application::startScene() {
    Container& c = *sceneContainer;
    // The installation runs at the first injection, when the whole scene exists and nothing has woken yet; a
    // template copy calls the injector for all its components before any Awake.
    scene->SetComponentInjector([this, &c](Component& component) {
        // The first component to be injected triggers the installation. A scene that injects
        // nothing while it is built gets it from the call after the builder.
        if (!installed) install();
        c.InjectComponent(component);
    });
    try {
        const std::vector<GameObject*> roots = sceneBuilder ? sceneBuilder(*this) : loadGameScene();
        if (!installed) install();
        for (GameObject* root : roots) {
            // A scene builder may return roots that are already alive; those are left as they are.
            if (root->IsUnderConstruction()) scene->BringToLife(*root);
        }
    } catch (const std::exception& error) {
        // A game that cannot be assembled cannot run; say what is missing instead of crashing.
        Log::Error(std::string("The game scene could not be assembled: ") + error.what());
        // Takes every root of the scene, since a throw may come before the builder returned its
        // list. Looping over a copy keeps this valid even if discarding changes the scene's own
        // list.
        const std::vector<Transform*> roots = scene->Roots();
        for (Transform* root : roots) scene->DiscardUnderConstruction(root->GetGameObject());
        scene->SetComponentInjector([&c](Component& component) { c.InjectComponent(component); });
        return false;
    }
    // Installation is done by now, so later components need only the plain injection.
    scene->SetComponentInjector([&c](Component& component) { c.InjectComponent(component); });
    platform->SetKeepAwake(true);
    return true;
}

void Application::install() {
    // Set before any installer runs, so that a component injected during the installation does not
    // start it again.
    installed = true;
    std::vector<IInstaller*> installers;
    for (Transform* root : scene->Roots()) collectInstallers(root->GetGameObject(), installers);
    for (IInstaller* sceneInstaller : installers) sceneInstaller->InstallBindings(*sceneContainer);
    // Runs after the installers found in the scene and before Build, so its bindings join theirs
    // in the same container.
    if (installer) installer(*this);
    sceneContainer->Build();
}

std::vector<GameObject*> Application::loadGameScene() {
    if (!assets->Contains(GAME_SCENE)) {
        Log::Warning(std::string("No game scene '") + GAME_SCENE + "': starting with the bare objects");
        return buildSceneInCode();
    }
    // A missing scene file falls back to bare objects, but one that is there and cannot be loaded
    // or copied throws; startScene catches that, logs it and ends the run.
    std::string error;
    const auto prototype = templates->Load(GAME_SCENE, &error);
    if (!prototype) throw std::runtime_error(error);
    GameObject* root = templates->Instantiate(*prototype, *scene);
    if (root == nullptr) throw std::runtime_error(std::string("cannot copy ") + GAME_SCENE);
    return {root};
}

std::vector<GameObject*> Application::buildSceneInCode() {
    GameObject& gameManager = scene->CreateUnderConstruction("GameManager", nullptr);
    GameObject& camera = scene->CreateUnderConstruction("Main Camera", nullptr);
    camera.SetTag("MainCamera");
    return {&gameManager, &camera};
}

void Application::pollEvents() {
    if (!sdlEvents) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            quitRequested = true;
            continue;
        }
        // Window events are not used up here: after the switch they still go to the handlers and,
        // if none takes them, to the input system. Only SDL_QUIT stops above.
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quitRequested = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    platform->SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    platform->SetFocus(false);
                    break;
                default:
                    break;
            }
        }
        bool taken = false;
        for (const EventHandler& handler : eventHandlers) {
            if (handler(event)) {
                taken = true;
                break;
            }
        }
        if (!taken) inputSystem->HandleEvent(event);
    }
}

void Application::shutDown() {
    // The engine's render system writes the asked frame itself, before it is shown (a window's frame cannot be
    // read back once presented); otherwise, or when the run ended early, the last frame is written here.
    const bool written = engineRenderSystem && config.Frames && frames >= *config.Frames;
    if (config.Screenshot && renderer && frames > 0 && !written) {
        if (renderer->SaveScreenshot(*config.Screenshot)) Log::Debug("Screenshot written to " + *config.Screenshot);
    }
    // Disposes while the scene's objects still exist; the container itself stays until the scene
    // is gone.
    if (sceneContainer) sceneContainer->Dispose();
    // Components may still call services while they are destroyed: the scene goes before the containers.
    scene.reset();
    sceneContainer.reset();
    if (platform) platform->SetKeepAwake(false);
    // Saved after the scene is destroyed, so that values components write on their way out are
    // kept.
    if (preferences) preferences->Save();
    engineContainer.reset();
    // Goes before the input and the renderer, since it was built on both.
    inputSystem.reset();
    input.reset();
    platform.reset();
    renderer.reset();
    if (sdlEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    sdlEvents = false;
}

}  // namespace brindle
