#pragma once

namespace brindle {

class TypeRegistry;

/// Registers the physics components for templates and copies:
///   "Rigidbody2D": bodyType ("Dynamic" | "Kinematic" | "Static" or 0-2), mass, gravityScale, freezeRotation,
///                  velocity
///   "BoxCollider2D": size, offset, isTrigger
///   "CircleCollider2D": radius, offset, isTrigger
/// Once, at start-up, before templates are read.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace brindle
