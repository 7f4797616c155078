#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/component_lifecycle.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/routine_scheduler.hpp"
#include "engine/time/time.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

class EngineSystem;

/// Creation parameters of a Scene.
struct SceneSettings {
    /// False for a holding scene that only keeps prototypes: its components are never called and it never ticks.
    bool runsLifecycle = true;
};

/// The world of objects: owns every GameObject, its clocks and its timed routines, and runs the frame.
/// Main thread only. Objects are destroyed with Destroy (deferred to the end of the frame); the scene's
/// destruction destroys what is left, with OnDisable/OnDestroy.
class Scene {
public:
    explicit Scene(SceneSettings settings = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// A new active object under parent (nullptr: at the root, as the last root), at its parent's origin.
    GameObject& CreateGameObject(std::string name = "GameObject", GameObject* parent = nullptr);

    /// Destroys object, its components and its descendants: they report destroyed and every Ref to them is empty
    /// at once, they get no more calls, their routines stop; OnDisable/OnDestroy run and the memory is freed at
    /// the end of the frame (or at the next FlushDestroyed). Destroying twice is harmless.
    void Destroy(GameObject& object);
    /// Destroys one component the same way.
    void Destroy(Component& component);
    /// Finishes pending destruction now (the frame does this itself; for code outside the frame and for tests).
    /// Not from inside a component call.
    void FlushDestroyed();

    /// The first object named name, depth-first from the roots; inactive ones only when includeInactive.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    /// The first object with the tag, depth-first; inactive ones only when includeInactive.
    GameObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    /// Every object with the tag, depth-first.
    std::vector<GameObject*> FindAllWithTag(std::string_view tag, bool includeInactive = false) const;
    /// The first component that is a T (class, base or interface) anywhere in the scene, depth-first.
    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        for (Transform* root : roots) {
            GameObject& go = root->GetGameObject();
            if (go.IsDestroyed() || go.IsUnderConstruction()) continue;
            if (T* p = go.GetComponentInChildren<T>(includeInactive)) return p;
        }
        return nullptr;
    }
    /// Every component that is a T anywhere in the scene, depth-first.
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* root : roots) {
            GameObject& go = root->GetGameObject();
            if (go.IsDestroyed() || go.IsUnderConstruction()) continue;
            auto part = go.GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    /// Counts changes of the scene's structure: objects created, brought to life or destroyed, components added or
    /// destroyed, parents and sibling order changed. Caches of component lookups compare it.
    uint64_t StructureVersion() const { return structureVersion; }
    /// Called by GameObject, Transform and the scene itself on each such change.
    void NoteStructureChange() { ++structureVersion; }

    /// The root objects' transforms in order.
    const std::vector<Transform*>& Roots() const { return roots; }
    /// Objects held, destroyed ones waiting for the end of the frame included.
    size_t ObjectCount() const { return objects.size(); }

    Time& GetTime() { return time; }
    const Time& GetTime() const { return time; }
    RoutineScheduler& Routines() { return routines; }
    /// Starts a routine that belongs to the scene, not to a component: it goes on while any object is hidden (the
    /// real-time retry of a hidden overlay) and ends when it ends, when StopRoutine is given its handle or with the
    /// scene. Its first step runs now.
    RoutineHandle StartRoutine(Routine routine) { return routines.Start(std::move(routine)); }
    /// Stops a routine started by StartRoutine (unknown or finished handles are ignored).
    void StopRoutine(RoutineHandle handle) { routines.Stop(handle); }

    /// Runs one frame of realDt seconds of real time, in this order:
    ///  1. time advances;  2. systems' BeginFrame;  3. Start of components enabled since the last frame;
    ///  4. per fixed step due: components' FixedUpdate, then systems' FixedStep;  5. components' Update, then
    ///  routines resume;  6. systems' Update;  7. components' LateUpdate;  8. systems' Render;  9. end-of-frame
    ///  routines, then destroyed objects are finalised and freed;  10. systems' EndFrame.
    /// Objects created during a frame get their Start in the next frame. Not re-entrant (refused with an error).
    void Tick(float realDt);

    /// Adds a system (not owned; it must outlive its registration). Systems are called in registration order.
    void AddSystem(EngineSystem& system);
    /// Removes a system; safe from inside a system call.
    void RemoveSystem(EngineSystem& system);

    /// The injection step for copies: called for every component of a copied object tree after the copy is
    /// built and before any Awake (the container sets it). None by default.
    void SetComponentInjector(std::function<void(Component&)> injector) { componentInjector = std::move(injector); }
    /// Runs the injector on one component (nothing when none is set).
    void InjectComponent(Component& component) const {
        if (componentInjector) componentInjector(component);
    }

    /// For copies: a new object that receives no lifecycle calls until BringToLife, under parent (which may
    /// itself be under construction) or at the root.
    GameObject& CreateUnderConstruction(std::string name, GameObject* parent);
    /// Ends the construction of root and its descendants: the injector runs for every component (depth-first,
    /// in component order), then Awake/OnEnable run as for freshly created objects.
    void BringToLife(GameObject& root);
    /// Frees an object tree that is still under construction at once, without any call (a failed copy).
    void DiscardUnderConstruction(GameObject& root);

    /// Per-scene state that an engine subsystem keeps beside the objects (the cameras that are on, ...): one T per
    /// scene and type, default-constructed on first use, destroyed with the scene after its objects. T must be
    /// default-constructible.
    template <typename T>
    T& Extension() {
        const size_t id = extensionId<T>();
        if (id >= extensions.size()) extensions.resize(id + 1);
        if (!extensions[id]) extensions[id] = std::make_unique<ExtensionHolder<T>>();
        return static_cast<ExtensionHolder<T>&>(*extensions[id]).value;
    }
    /// The scene's T, or nullptr while none has been made.
    template <typename T>
    T* FindExtension() const {
        const size_t id = extensionId<T>();
        if (id >= extensions.size() || !extensions[id]) return nullptr;
        return &static_cast<ExtensionHolder<T>&>(*extensions[id]).value;
    }

    /// True for a normal scene, false for a holding scene.
    bool RunsLifecycle() const { return settings.runsLifecycle; }
    /// The lifecycle bookkeeping (for GameObject and Component).
    ComponentLifecycle& Lifecycle() { return lifecycle; }

private:
    friend class Transform;
    friend class GameObject;
    struct ExtensionBase {
        virtual ~ExtensionBase() = default;
    };
    template <typename T>
    struct ExtensionHolder final : ExtensionBase {
        T value{};
    };
    // One number per extension type, handed out on first use.
    static size_t newExtensionId();
    template <typename T>
    static size_t extensionId() {
        static const size_t id = newExtensionId();
        return id;
    }

    GameObject& newObject(std::string name, GameObject* parent, bool underConstruction);
    void freeTree(GameObject& object);
    void clearAll();

    SceneSettings settings;
    Time time;
    RoutineScheduler routines;
    ComponentLifecycle lifecycle;
    // Before the objects: whatever the objects' last calls reach of an extension is still there.
    std::vector<std::unique_ptr<ExtensionBase>> extensions;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::vector<EngineSystem*> systems;
    std::function<void(Component&)> componentInjector;
    bool ticking = false;
    uint64_t structureVersion = 0;
};

}  // namespace brindle
