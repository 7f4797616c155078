/*
 * Turns a box's local size into world geometry: Bounds derives it from the transform, while
 * ShapeDef and ApplyGeometry give the physics world the same scaled size for a new and for an
 * existing shape.
 */
#include "engine/physics/box_collider_2d.hpp"

#include "engine/scene/transform.hpp"

#include <cmath>
#include <numbers>

namespace brindle {

void BoxCollider2D::SetSize(Vector2 value) {
    size = value;
    GeometryChanged();
}

Rect BoxCollider2D::Bounds() const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const Vector2 centre = t.TransformPoint(Vector3(Offset())).XY();
    const float hx = std::abs(size.x * scale.x) * 0.5f;
    const float hy = std::abs(size.y * scale.y) * 0.5f;
    const float radians = t.Rotation() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::abs(std::cos(radians));
    const float s = std::abs(std::sin(radians));
    // Half extents of the upright box around the turned one: 100 x 50 at 90 degrees has hx 50 and
    // hy 25, so ex is about 25 and ey about 50.
    const float ex = c * hx + s * hy;
    const float ey = s * hx + c * hy;
    return {centre.x - ex, centre.y - ey, 2.0f * ex, 2.0f * ey};
}

PhysicsShapeDef BoxCollider2D::ShapeDef(Vector2 absScale) const {
    PhysicsShapeDef def;
    def.kind = PhysicsShapeKind::Box;
    def.size = {std::abs(size.x) * absScale.x, std::abs(size.y) * absScale.y};
    return def;
}

void BoxCollider2D::ApplyGeometry(PhysicsWorld& world, PhysicsWorld::Shape* shape, Vector2 absScale, Vector2 offset) {
    world.SetBoxGeometry(shape, {std::abs(size.x) * absScale.x, std::abs(size.y) * absScale.y}, {offset.x, offset.y});
}

}  // namespace brindle
