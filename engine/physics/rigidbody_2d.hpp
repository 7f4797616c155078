#pragma once

#include "engine/core/vector2.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace brindle {

class Collider2D;
class Physics2D;
class TypeRegistry;

/// How a Rigidbody2D moves: static never, kinematic by its velocity only, dynamic also under gravity and impulses.
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// A physics body for its object's colliders. Its placement follows the object's transform at every physics step
/// (code that moves the object in FixedUpdate moves the body), and a moving body writes its placement back after
/// the step. Contacts need at least one dynamic body: a walking character is dynamic with gravity scale 0.
/// Values set before it enters the world (or while it is out of it) are kept and applied when it enters.
/// Disabling it, or deactivating its object, takes its colliders out of the world (their contacts end).
class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;

    /// Default dynamic. May change at any time; velocity is kept where the new type has one. The change ends the
    /// body's contacts at once (exits); those the new type still has begin again at the next step.
    RigidbodyType2D BodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D type);

    /// Linear velocity in world units per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);

    /// Adds an impulse (kilograms times world units per second) at the centre of mass: the velocity changes by
    /// impulse / mass. Only dynamic bodies react; out of the world it is dropped.
    void AddImpulse(Vector2 impulse);

    /// Mass in kilograms, whatever the colliders' size (default 1).
    float Mass() const { return mass; }
    void SetMass(float value);

    /// Multiplier of the world's gravity for this body (default 1).
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);

    /// When set, contacts never turn the body (default false).
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);

    /// World position of the body: the object's, moved at once together with the body.
    Vector2 Position() const;
    void SetPosition(Vector2 position);
    /// The same as SetPosition (bodies here take the new place at once).
    void MovePosition(Vector2 position) { SetPosition(position); }

    // ---- for Physics2D and Collider2D -----------------------------------------------------------------------------
    /// The body, created on first need (nullptr without a Physics2D).
    PhysicsWorld::Body* EnsureBody();
    PhysicsWorld::Body* Body() const { return body; }
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void SyncFromTransform();
    void SyncToTransform();
    void ForgetPhysics();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void registerPhysicsTypes(TypeRegistry& registry);

    void readBack();

    Physics2D* physics = nullptr;
    PhysicsWorld::Body* body = nullptr;
    std::vector<Collider2D*> colliders;
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vector2 velocity;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    bool freezeRotation = false;
    // What each side last saw of the other, so that only real changes are carried over.
    Vector2 transformPosition;
    float transformRotation = 0.0f;
    PhysicsVec2 bodyPosition;
    float bodyAngle = 0.0f;
};

}  // namespace brindle
