#pragma once

namespace brindle {

class Collider2D;

/// Implemented by components that want to learn when their object's solid colliders start and stop touching other
/// solid colliders. The rules of ITriggerHandler2D apply (after the step, on both objects, exits on disabling,
/// deactivation and destruction; `other` valid for the call only).
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionExit2D(Collider2D& /*other*/) {}
};

}  // namespace brindle
