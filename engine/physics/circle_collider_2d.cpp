/*
 * Derives a circle's world radius for its bounds, for a new shape and for an existing one; the
 * three places use the same rule and must change together.
 */
#include "engine/physics/circle_collider_2d.hpp"

#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

namespace brindle {

void CircleCollider2D::SetRadius(float value) {
    radius = value;
    GeometryChanged();
}

Rect CircleCollider2D::Bounds() const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const Vector2 centre = t.TransformPoint(Vector3(Offset())).XY();
    // The larger scale wins, so the shape stays a circle: radius 50 at scale (2, -3) gives 150 and
    // bounds of 300 x 300.
    const float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    return {centre.x - r, centre.y - r, 2.0f * r, 2.0f * r};
}

PhysicsShapeDef CircleCollider2D::ShapeDef(Vector2 absScale) const {
    PhysicsShapeDef def;
    def.kind = PhysicsShapeKind::Circle;
    def.radius = std::abs(radius) * std::max(absScale.x, absScale.y);
    return def;
}

void CircleCollider2D::ApplyGeometry(PhysicsWorld& world, PhysicsWorld::Shape* shape, Vector2 absScale,
                                     Vector2 offset) {
    world.SetCircleGeometry(shape, std::abs(radius) * std::max(absScale.x, absScale.y), {offset.x, offset.y});
}

}  // namespace brindle
