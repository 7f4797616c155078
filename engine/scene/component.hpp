#pragma once

#include "engine/scene/object.hpp"
#include "engine/scene/ref.hpp"
#include "engine/time/routine.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brindle {

class GameObject;
class Scene;
class Transform;

/// Base of every scene component. Added with GameObject::AddComponent (or built from a template) and owned by its
/// GameObject. The lifecycle calls below are made by the scene, never by other code:
///
///  Awake       once, when the object is first active in the hierarchy (after injection for copies of templates)
///  OnEnable    each time the component becomes enabled on an object active in the hierarchy
///  Start       once, in the first-frame phase of the frame after it was first enabled, before its first
///              FixedUpdate/Update; never for a component destroyed before that
///  FixedUpdate per fixed step of 0.02 s of game time (none while the time scale is 0)
///  Update / LateUpdate  once per frame while enabled and active
///
/// Component's own FixedUpdate, Update and LateUpdate do nothing but tell the scene that the class has no such
/// step, and the component is left out of those calls from then on: an override never calls them.
///  OnDisable   when it stops being enabled and active (also before OnDestroy)
///  OnDestroy   at the end of the frame in which it (or its object) was destroyed, if it had received Awake
///
/// Components are held across frames only through Ref<T>. Main thread only.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    /// The component's own enabled flag (default true). Disabling does not stop its timed routines.
    bool Enabled() const { return enabled; }
    /// Sets the flag; OnEnable/OnDisable run at once when that changes the component's state.
    void SetEnabled(bool value);
    /// Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    /// Takes over routine and runs its first step now. Routines end when this component is destroyed or its
    /// object is deactivated. On an object inactive in the hierarchy or a destroyed component the routine is
    /// dropped without running and the handle is empty (with a warning line for the inactive case).
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one of this component's routines; others' and finished ones are ignored. Safe inside a routine.
    void StopRoutine(RoutineHandle handle);
    /// Stops all of this component's routines.
    void StopAllRoutines();
    /// True while the routine runs (started, not finished, not stopped).
    bool IsRoutineRunning(RoutineHandle handle) const;

    /// Destroys this component (see Scene::Destroy).
    void Destroy();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { idlePhases |= 1u << 0; }
    virtual void Update() { idlePhases |= 1u << 1; }
    virtual void LateUpdate() { idlePhases |= 1u << 2; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentLifecycle;

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awakened = false;
    bool live = false;
    bool started = false;
    bool startQueued = false;
    bool finalised = false;
    // The per-frame phases (bit per ComponentPhase) whose call reached the empty versions above.
    uint8_t idlePhases = 0;
    // Places in the lifecycle's per-phase lists.
    size_t liveIndex[3] = {0, 0, 0};
};

}  // namespace brindle
