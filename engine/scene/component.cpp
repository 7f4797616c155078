/*
 * Forwards a component's requests to its object's scene, where the lifecycle and the routine
 * scheduler do the work. Everything goes through gameObject, which is null until AddComponent sets
 * it, so a component's constructor must not call these methods.
 */
#include "engine/scene/component.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace brindle {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

Scene& Component::GetScene() const { return gameObject->GetScene(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // While the object is under construction only the flag is stored. Otherwise OnEnable or
    // OnDisable can run before this returns.
    if (!gameObject->IsUnderConstruction()) GetScene().Lifecycle().Refresh(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled && !IsDestroyed() && gameObject->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed()) return {};
    // The component's own enabled flag is not tested: a disabled component on an active object can
    // still start routines.
    if (!gameObject->ActiveInHierarchy() || gameObject->IsUnderConstruction()) {
        Log::Warning("StartRoutine: object '" + gameObject->Name() + "' is inactive; the routine does not run");
        return {};
    }
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(*this, handle); }

void Component::StopAllRoutines() { GetScene().Routines().StopAll(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return GetScene().Routines().IsRunning(handle); }

void Component::Destroy() { GetScene().Destroy(*this); }

}  // namespace brindle
