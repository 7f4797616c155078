#pragma once

namespace brindle {

class Collider2D;

/// Implemented by components that want to learn which colliders enter and leave the triggers of their object (or
/// which triggers their object's colliders enter and leave). Physics2D calls it after the physics step, never from
/// inside the solver, on enabled components of active objects.
///
/// Each overlap of two colliders, one of them a trigger, gives one enter and later one exit, on both objects.
/// An exit also comes when the other collider is disabled, its object deactivated or destroyed (at the end of the
/// frame of the destruction; `other` then already reports destroyed but may be read during the call). An object
/// that is itself deactivated or destroyed receives nothing.
///
/// `other` is valid for the call only: keep a Ref to it (or to its object), never the reference. Handlers may
/// destroy, deactivate or create objects; what that ends is delivered after the current call.
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace brindle
