/*
 * Ties the text names of the physics components and their fields to C++ types and member pointers
 * in the registry passed in.
 */
#include "engine/physics/physics_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace brindle {

void registerPhysicsTypes(TypeRegistry& registry) {
    // Templates spell the quoted names, not the members': a member can be renamed freely, but
    // changing a string breaks templates that use it.
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Enum("bodyType", &Rigidbody2D::bodyType,
              {{"Dynamic", RigidbodyType2D::Dynamic},
               {"Kinematic", RigidbodyType2D::Kinematic},
               {"Static", RigidbodyType2D::Static}})
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .Field("velocity", &Rigidbody2D::velocity);
    // The key isTrigger maps to the member trigger, which like offset comes from Collider2D.
    registry.Register<BoxCollider2D>("BoxCollider2D")
        .Field("size", &BoxCollider2D::size)
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::trigger);
    // Collider2D has no entry of its own here, so a field added to it must be listed for both
    // collider types.
    registry.Register<CircleCollider2D>("CircleCollider2D")
        .Field("radius", &CircleCollider2D::radius)
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::trigger);
}

}  // namespace brindle
