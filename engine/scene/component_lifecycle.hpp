#pragma once

#include "engine/scene/ref.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace brindle {

class Component;
class GameObject;
class RoutineScheduler;

/// The per-frame calls that the scene makes on its started components.
enum class ComponentPhase : uint8_t { FixedUpdate = 0, Update = 1, LateUpdate = 2 };
inline constexpr size_t COMPONENT_PHASE_COUNT = 3;

/// The lifecycle bookkeeping of one scene: which components are live (enabled on an active object), which wait
/// for their first frame, and what has been destroyed and waits for the end of the frame. Owned by Scene; game
/// code never touches it.
class ComponentLifecycle {
public:
    /// A holding lifecycle (runs = false) never calls components: used for scenes that only keep prototypes.
    ComponentLifecycle(RoutineScheduler& routines, bool runs) : routines(routines), runs(runs) {}

    /// Brings one component's state in line with its flags: Awake, OnEnable or OnDisable as needed.
    void Refresh(Component& component);
    /// Refresh for every component of root and its descendants, root first.
    void RefreshTree(GameObject& root);

    /// First-frame phase: Start for every component enabled since the last one.
    void RunStarts();
    /// Makes the phase's call on every live, started component, in the order they were enabled. A component whose
    /// class has no such step (the call reached Component's own, empty version) is left out of that phase from then
    /// on, so a frame costs only what the components do.
    void ForEachStarted(ComponentPhase phase);

    /// Marks a component destroyed and queues it for the end of the frame.
    void Destroy(Component& component);
    /// Marks an object, its components and its descendants destroyed and queues it.
    void Destroy(GameObject& object);
    /// True when something waits for FlushDestroyed.
    bool HasPending() const { return !pendingComponents.empty() || !pendingObjects.empty(); }
    /// Runs OnDisable/OnDestroy for everything destroyed (and whatever those calls destroy), then hands the
    /// objects to free over in release order: components first (their objects stay), then objects.
    void FinaliseDestroyed(std::vector<Component*>& componentsToFree, std::vector<GameObject*>& objectsToFree);
    /// Drops the holes left by components that stopped being live (not during ForEachStarted).
    void Compact();
    /// Forgets a component that is about to be freed.
    void Forget(Component& component);

private:
    void addLive(Component& c);
    void removeLive(Component& c);
    static void call(Component& c, ComponentPhase phase);
    void finalise(Component& c);
    void finaliseTree(GameObject& object);
    void markTree(GameObject& object);

    RoutineScheduler& routines;
    bool runs;
    // Per phase, the live components that take its call, in the order they were enabled; holes (nullptr) left by
    // those that stopped are closed by Compact.
    std::array<std::vector<Component*>, COMPONENT_PHASE_COUNT> live;
    std::array<bool, COMPONENT_PHASE_COUNT> holes{};
    std::vector<Ref<Component>> startQueue;
    std::vector<Component*> pendingComponents;
    std::vector<GameObject*> pendingObjects;
    int iterating = 0;
};

}  // namespace brindle
