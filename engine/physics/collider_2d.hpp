#pragma once

#include "engine/core/rect.hpp"
#include "engine/core/vector2.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>

namespace brindle {

class Physics2D;
class TypeRegistry;
class Rigidbody2D;

/// Base of the 2D colliders. A collider belongs to the Rigidbody2D of its own object when there is one (it moves
/// with the body), else to a static body of its own that follows its object's transform at every physics step.
/// A collider on a child of a body's object is not part of that body: give a moving thing its collider on the
/// object that carries the Rigidbody2D (two static colliders never meet).
/// Its physics layer is its object's layer. Sizes and offsets are in the object's local units: the object's world
/// scale applies (its absolute value for sizes).
///
/// While it is enabled on an active object of a scene that has a Physics2D it is in the world: it meets other
/// colliders (see ITriggerHandler2D, ICollisionHandler2D) and is found by queries. Disabling it, deactivating or
/// destroying its object ends its contacts at once (exits to the other side).
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// A trigger reports overlaps and pushes nothing (default false). Switching it ends the current contacts,
    /// which begin again as the new kind at the next step.
    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);

    /// Centre of the shape relative to the object's position, in local units (default zero).
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);

    /// The shape's world axis-aligned bounds, from the object's current placement.
    virtual Rect Bounds() const = 0;

    /// The Rigidbody2D it moves with, or nullptr (also while it is not in the world).
    Rigidbody2D* AttachedRigidbody() const { return rigidbody; }
    /// True while it is in the physics world.
    bool IsInWorld() const { return shape != nullptr; }

    // ---- for Physics2D and Rigidbody2D ----------------------------------------------------------------------------
    /// Before a step: follows its object's scale and layer, and moves its own static body with the transform.
    void SyncFromTransform();
    /// Leaves the world and enters it again (its body changed); contacts end and begin anew.
    void Rebuild();
    /// Its rigidbody is destroying the body: the shape goes with it, the collider forgets it.
    void LoseShape();
    /// The physics is going away before the collider.
    void ForgetPhysics();
    uint64_t Id() const { return id; }

protected:
    Collider2D() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The shape in world units for the object's absolute world scale (offset and userData are set by the base).
    virtual PhysicsShapeDef ShapeDef(Vector2 absScale) const = 0;
    /// Pushes a changed size to the world shape.
    virtual void ApplyGeometry(PhysicsWorld& world, PhysicsWorld::Shape* shape, Vector2 absScale, Vector2 offset) = 0;
    /// Subclasses call this when their size changes.
    void GeometryChanged();
    /// Offset in the body's frame for the object's signed world scale.
    Vector2 ScaledOffset(Vector2 scale) const { return offset.Scaled(scale); }

private:
    friend void registerPhysicsTypes(TypeRegistry& registry);

    void enterWorld();
    void leaveWorld(bool deliver);
    Vector2 worldScale() const;

    Physics2D* physics = nullptr;
    uint64_t id = 0;
    PhysicsWorld::Shape* shape = nullptr;
    PhysicsWorld::Body* ownBody = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    bool trigger = false;
    Vector2 offset;
    Vector2 lastScale{1.0f, 1.0f};
    int lastLayer = 0;
    Vector2 lastPosition;
    float lastRotation = 0.0f;
};

}  // namespace brindle
