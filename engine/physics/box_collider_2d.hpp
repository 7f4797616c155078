#pragma once

#include "engine/physics/collider_2d.hpp"

namespace brindle {

class TypeRegistry;

/// A rectangle collider, turned with its object. Size and offset may change at any time: a changed box keeps the
/// contacts it still overlaps (no exit and enter) and meets new ones at the next step.
class BoxCollider2D final : public Collider2D {
public:
    /// Full width and height in the object's local units (default 100 x 100, one metre).
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value);

    Rect Bounds() const override;

protected:
    PhysicsShapeDef ShapeDef(Vector2 absScale) const override;
    void ApplyGeometry(PhysicsWorld& world, PhysicsWorld::Shape* shape, Vector2 absScale, Vector2 offset) override;

private:
    friend void registerPhysicsTypes(TypeRegistry& registry);

    Vector2 size{100.0f, 100.0f};
};

}  // namespace brindle
