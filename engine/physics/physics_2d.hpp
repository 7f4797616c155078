#pragma once

#include "engine/app/engine_system.hpp"
#include "engine/core/vector2.hpp"
#include "engine/physics/physics_world.hpp"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brindle {

class Collider2D;
class Component;
class ICollisionHandler2D;
class ITriggerHandler2D;
class Rigidbody2D;
class Scene;

/// One collider met by a ray.
struct RaycastHit2D {
    /// Valid for the frame of the query only.
    Collider2D* collider = nullptr;
    /// Where the ray meets it (the origin for a collider that contains the origin).
    Vector2 point;
    /// Surface normal there (zero for a collider that contains the origin).
    Vector2 normal;
    /// Distance from the origin in world units.
    float distance = 0.0f;
};

/// The 2D physics of one scene: a PhysicsWorld (100 world units = 1 m) that Rigidbody2D, BoxCollider2D and
/// CircleCollider2D components live in, stepped in the scene's fixed step (none while the time scale is 0).
///
/// Each FixedStep, after the components' FixedUpdate calls:
///  1. transforms -> bodies: every body whose object was moved, turned or rescaled since the last step follows it
///     (so code that walks an object in FixedUpdate moves its body); layer changes of objects are applied;
///  2. the world steps;
///  3. bodies -> transforms: moving bodies write their world position (z kept) and rotation back;
///  4. trigger and collision enters and exits collected during the step go to the ITriggerHandler2D and
///     ICollisionHandler2D components of both objects, in the order they happened.
/// Exits caused by disabling a collider or body, deactivating or destroying an object go out at once (not from
/// inside the solver); deliveries caused by a handler follow after it returns.
///
/// Construct it with its scene: it adds itself to that scene's systems and is found by the components through
/// Of(scene). Destroy the scene first; a Physics2D destroyed before its scene must first be taken out of it
/// (Scene::RemoveSystem): its destructor does not touch the scene, which may be gone. Its colliders and bodies
/// then stay, inert. Main thread only.
class Physics2D final : public EngineSystem {
public:
    explicit Physics2D(Scene& scene);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// The physics of the scene, or nullptr when it has none (its colliders and bodies are then inert).
    static Physics2D* Of(const Scene& scene);

    /// Gravity in world units per second squared (default (0, -981)).
    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    /// Switches collisions and triggers between objects of two layers off (ignore) or on again.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Queries see enabled colliders of active objects, triggers included, as of the last step or change.
    // Results are valid for the current frame only.

    /// Every collider that contains the point, ordered by their objects' z (smallest first), ties in no order.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask = ALL_PHYSICS_LAYERS) const;
    /// Every collider on the ray from origin along direction over distance world units, nearest first; those that
    /// contain the origin come first at distance 0, ordered among themselves by z as OverlapPointAll.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                         uint32_t layerMask = ALL_PHYSICS_LAYERS) const;
    /// Every collider that overlaps the box (centre, full size, rotation in degrees).
    std::vector<Collider2D*> OverlapBoxAll(Vector2 centre, Vector2 size, float angleDegrees = 0.0f,
                                           uint32_t layerMask = ALL_PHYSICS_LAYERS) const;

    /// The world itself (for engine code and tests).
    PhysicsWorld& World() { return world; }

    void FixedStep(Scene& scene, float dt) override;

    // ---- for the components -------------------------------------------------------------------------------------
    /// A new identifier for a collider's shapes; the collider is found by it until Unregister.
    uint64_t Register(Collider2D& collider);
    void Unregister(uint64_t id);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    /// Delivers queued contact events now, unless a delivery is already running (it then takes them).
    void DeliverEvents();

private:
    // The handler components of a collider's object, as of the object's ComponentsVersion (a destroyed component
    // changes it, so no pointer here outlives its component).
    struct Handlers {
        uint64_t version = UINT64_MAX;
        std::vector<std::pair<Component*, ITriggerHandler2D*>> triggers;
        std::vector<std::pair<Component*, ICollisionHandler2D*>> collisions;
    };

    void deliver(const PhysicsContactEvent& event);
    Collider2D* find(uint64_t id) const;
    const Handlers& handlersOf(const Collider2D& collider);

    Scene& scene;
    PhysicsWorld world;
    std::unordered_map<uint64_t, Collider2D*> colliders;
    std::unordered_map<uint64_t, Handlers> handlers;
    std::vector<Collider2D*> colliderList;
    std::vector<Rigidbody2D*> bodies;
    uint64_t nextId = 1;
    bool delivering = false;
};

}  // namespace brindle
