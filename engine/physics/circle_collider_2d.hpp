#pragma once

#include "engine/physics/collider_2d.hpp"

namespace brindle {

class TypeRegistry;

/// A circle collider. Its radius follows the larger of the object's absolute world scales in x and y.
class CircleCollider2D final : public Collider2D {
public:
    /// Radius in the object's local units (default 50).
    float Radius() const { return radius; }
    void SetRadius(float value);

    Rect Bounds() const override;

protected:
    PhysicsShapeDef ShapeDef(Vector2 absScale) const override;
    void ApplyGeometry(PhysicsWorld& world, PhysicsWorld::Shape* shape, Vector2 absScale, Vector2 offset) override;

private:
    friend void registerPhysicsTypes(TypeRegistry& registry);

    float radius = 50.0f;
};

}  // namespace brindle
