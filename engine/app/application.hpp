#pragma once

#include "engine/app/app_config.hpp"
#include "engine/app/engine_system.hpp"
#include "engine/assets/asset_index.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/di/container.hpp"
#include "engine/platform/device_id.hpp"
#include "engine/platform/i_platform.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/i_renderer.hpp"
#include "engine/render/sorting_layers.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace brindle {

class Input;
class InputSystem;
class RenderSystem;
class SpriteLibrary;
class GameObject;
class Scene;

/// The game's process: sets up the platform layer, loads the game scene, runs the main loop and shuts down.
///
/// Set-up (in Run): seeds the shared random generator (--seed); opens the data folder, the preferences and the
/// device id; indexes the assets; opens a window, or runs headless when asked or when there is no display (saying
/// so); binds the engine's services in the engine container; makes the added systems; builds the scene: the
/// scene builder, by default a copy of the template "Scenes/Game" (when that resource is absent, a "GameManager"
/// and a "Main Camera" object made in code). Once the scene's objects exist and before any of them is injected or
/// receives Awake, the scene's IInstaller components run (in scene order), then the installer hook, then the scene
/// container is built (eager singles made); then every component is injected and the objects come to life.
///
/// Each frame: SDL's events (quit on closing the window; focus changes to the platform; the rest to input and the
/// event handlers), then Scene::Tick with the frame's real time: --fixed-dt, 1/60 s headless, else the wall clock.
/// Systems run in this order within each hook: input, the systems added with AddSystem, the scene container's tick
/// list (Update), the render system (Render). Ends after --frames frames, on RequestQuit, on closing the window,
/// or on SIGINT/SIGTERM; then disposes the scene container, destroys the scene and saves the preferences. The
/// engine's render system writes --screenshot of frame --frames before showing it; otherwise (another render
/// system, or a run that ended early) the application writes the last frame at the end.
///
/// The hooks are set, and the component types registered (Types()), before Run. Main thread only.
class Application {
public:
    /// Binds the game's services into the scene container; runs after the scene's own installers.
    using Installer = std::function<void(Application&)>;
    /// Builds the scene's objects and returns the roots it made: copies of templates (Templates().Instantiate;
    /// the installation runs inside the copy's injection step) or objects made with Scene::CreateUnderConstruction
    /// (brought to life by the application after installation). Throwing ends the run with an error.
    using SceneBuilder = std::function<std::vector<GameObject*>(Application&)>;
    /// Makes a system once the engine services exist (Renderer(), GetInput(), EngineContainer()).
    using SystemFactory = std::function<std::unique_ptr<EngineSystem>(Application&)>;
    /// Sees an SDL event first; true when it took the event (input and later handlers do not see it then).
    using EventHandler = std::function<bool(const SDL_Event&)>;

    /// `executableDir` is where the assets of an installed game are looked for (AssetIndex::DefaultRoot).
    explicit Application(AppConfig config, std::filesystem::path executableDir = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Sets up, runs frames until the end, shuts down. Returns the exit code (0 on a normal end, 1 when set-up
    /// failed). Once per application.
    int Run();

    void SetInstaller(Installer hook) { installer = std::move(hook); }
    void SetSceneBuilder(SceneBuilder hook) { sceneBuilder = std::move(hook); }
    /// Adds a system, owned by the application, called after input and before the tick list and rendering, in
    /// the order added. The factory runs during set-up.
    void AddSystem(SystemFactory factory);
    void AddSystem(std::unique_ptr<EngineSystem> system);
    /// Replaces the default drawing (the engine's RenderSystem: sprites, then overlays) by another system that
    /// draws with Renderer().
    void SetRenderSystem(SystemFactory factory) { renderFactory = std::move(factory); }
    void AddEventHandler(EventHandler handler);

    /// Ends the loop after the current frame; Run then returns `exitCode`.
    void RequestQuit(int exitCode = 0) {
        quitRequested = true;
        quitCode = exitCode;
    }

    const AppConfig& Config() const { return config; }
    /// True when running without a window (asked for, or no display). Known after set-up.
    bool Headless() const { return headless; }
    /// Frames run so far.
    int FrameCount() const { return frames; }

    /// The component types that templates may name; register them before Run.
    TypeRegistry& Types() { return types; }

    // The services below exist from set-up until the end of Run (the hooks run in between).
    Scene& GetScene() { return *scene; }
    /// Engine services, bound as instances: Scene, Time, Preferences, AssetIndex, TextResources, TypeRegistry,
    /// TemplateLoader, IPlatform, IRenderer, Input, SpriteLibrary, DeviceId, AppConfig, and RenderSystem unless
    /// SetRenderSystem replaced it (the UI canvas adds itself to it as an overlay).
    Container& EngineContainer() { return *engineContainer; }
    /// The game's bindings; falls back to the engine container.
    Container& SceneContainer() { return *sceneContainer; }
    Preferences& GetPreferences() { return *preferences; }
    const AssetIndex& Assets() const { return *assets; }
    const TextResources& Resources() const { return *resources; }
    const TemplateLoader& Templates() const { return *templates; }
    IPlatform& Platform() { return *platform; }
    IRenderer& Renderer() { return *renderer; }
    Input& GetInput() { return *input; }
    SpriteLibrary& Sprites() { return *sprites; }
    /// The engine's render system, or nullptr when SetRenderSystem replaced it.
    RenderSystem* GetRenderSystem() { return engineRenderSystem; }

    /// The scene's resource key.
    static constexpr const char* GAME_SCENE = "Scenes/Game";

    /// Reads an environment variable; none when unset.
    using Environment = std::function<std::optional<std::string>(const char* name)>;
    /// True when a window can be shown: SDL_VIDEODRIVER names a driver other than "dummy" or "offscreen", or,
    /// without it, DISPLAY or WAYLAND_DISPLAY is set.
    static bool DisplayAvailable(const Environment& environment);
    /// The folder of the running executable (where an installed game keeps its assets); `argv0` is the fallback
    /// where the process cannot name its own file.
    static std::filesystem::path ExecutableDir(const char* argv0);

private:
    bool setUp();
    void openRenderer();
    /// The game's sorting layers from their resource; only "Default" when it is absent or broken (logged).
    SortingLayers loadSortingLayers() const;
    void bindEngineServices();
    bool startScene();
    void install();
    std::vector<GameObject*> loadGameScene();
    std::vector<GameObject*> buildSceneInCode();
    void pollEvents();
    void shutDown();

    AppConfig config;
    std::filesystem::path executableDir;
    Installer installer;
    SceneBuilder sceneBuilder;
    std::vector<SystemFactory> systemFactories;
    SystemFactory renderFactory;
    std::vector<std::unique_ptr<EngineSystem>> addedSystems;
    std::unique_ptr<EngineSystem> renderSystem;
    RenderSystem* engineRenderSystem = nullptr;
    std::vector<EventHandler> eventHandlers;

    bool headless = false;
    bool sdlEvents = false;
    bool quitRequested = false;
    int quitCode = 0;
    bool installed = false;
    int frames = 0;

    std::unique_ptr<Preferences> preferences;
    std::optional<DeviceId> deviceId;
    std::unique_ptr<AssetIndex> assets;
    std::unique_ptr<TextResources> resources;
    TypeRegistry types;
    std::unique_ptr<TemplateLoader> templates;
    std::unique_ptr<SpriteLibrary> sprites;
    std::unique_ptr<IRenderer> renderer;
    std::unique_ptr<IPlatform> platform;
    std::unique_ptr<Input> input;
    std::unique_ptr<InputSystem> inputSystem;
    std::unique_ptr<Container> engineContainer;
    std::unique_ptr<Container> sceneContainer;
    std::unique_ptr<EngineSystem> tickSystem;
    std::unique_ptr<Scene> scene;
};

}  // namespace brindle
