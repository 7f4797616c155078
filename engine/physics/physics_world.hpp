#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace brindle {

/// World units per metre of the physics engine. Game speeds (hundreds of units per second) stay in the range the
/// solver is tuned for. Every value of this class's interface is in world units, seconds and degrees.
inline constexpr float PHYSICS_UNITS_PER_METER = 100.0f;

/// Number of physics layers (0-31).
inline constexpr int PHYSICS_LAYER_COUNT = 32;

/// A layer mask that selects every layer.
inline constexpr uint32_t ALL_PHYSICS_LAYERS = 0xFFFFFFFFu;

/// A 2D value in world units (positions, velocities, sizes).
struct PhysicsVec2 {
    float x = 0.0f;
    float y = 0.0f;
};

/// How a body moves: static never moves by itself, kinematic moves only by its velocity, dynamic also under
/// gravity and impulses.
enum class PhysicsBodyType { Static = 0, Kinematic = 1, Dynamic = 2 };

/// Creation parameters of a body.
struct PhysicsBodyDef {
    /// Static, kinematic or dynamic; may be switched later.
    PhysicsBodyType type = PhysicsBodyType::Static;
    /// World position of the body's origin (world units).
    PhysicsVec2 position{};
    /// Rotation about z in degrees, counter-clockwise.
    float angle = 0.0f;
    /// Multiplier of the world gravity for this body.
    float gravityScale = 1.0f;
    /// Mass in kilograms, whatever the size of the shapes (1 by default).
    float mass = 1.0f;
    /// Collisions never turn the body.
    bool fixedRotation = false;
    /// Opaque value handed back by events and queries (the owner's identifier).
    uint64_t userData = 0;
};

/// The geometric form of a shape.
enum class PhysicsShapeKind { Box = 0, Circle = 1 };

/// Creation parameters of a shape attached to a body.
struct PhysicsShapeDef {
    /// Box or circle.
    PhysicsShapeKind kind = PhysicsShapeKind::Box;
    /// Full width and height of a box (world units).
    PhysicsVec2 size{1.0f, 1.0f};
    /// Radius of a circle (world units).
    float radius = 0.5f;
    /// Centre of the shape relative to the body's origin, in the body's frame (world units).
    PhysicsVec2 offset{};
    /// A trigger reports overlaps and never pushes.
    bool trigger = false;
    /// Physics layer 0-31; values outside are clamped.
    int layer = 0;
    /// Surface friction of solid contacts.
    float friction = 0.4f;
    /// Restitution of solid contacts.
    float bounciness = 0.0f;
    /// Opaque value handed back by events and queries (the owner's identifier).
    uint64_t userData = 0;
};

/// Kind of a contact event.
enum class PhysicsContactKind { TriggerEnter = 0, TriggerExit = 1, CollisionEnter = 2, CollisionExit = 3 };

/// One begin or end of a contact between two shapes, named by their user data.
struct PhysicsContactEvent {
    PhysicsContactKind kind = PhysicsContactKind::TriggerEnter;
    uint64_t shapeA = 0;
    uint64_t shapeB = 0;
};

/// One shape met by a ray.
struct PhysicsRayHit {
    /// User data of the shape.
    uint64_t shape = 0;
    /// Where the ray meets the shape (the ray's origin for a shape that contains it).
    PhysicsVec2 point{};
    /// Surface normal at the hit (zero for a shape that contains the origin).
    PhysicsVec2 normal{};
    /// Distance from the origin (world units).
    float distance = 0.0f;
};

/// The Box2D world with a fixed unit scale, a 32-layer collision matrix and contact events collected for later
/// dispatch. Box2D resolves the solid contacts; triggers are kept out of it, and their overlaps are tracked by the
/// world's TriggerPairTracker at the start of each step (see Step). Contact events are queued during Step and also when
/// a shape or body is destroyed, disabled, switched between trigger and solid or changes its body type while touching
/// (its end events); the owner takes them with TakeEvents and dispatches them outside the solver. Nothing here calls
/// back into the owner.
///
/// Body and shape pointers are opaque handles owned by the world; they stay valid until destroyed here or until the
/// world is destroyed. Not to be called from inside Step (there is no way to do so: no callbacks leave the world).
class PhysicsWorld {
public:
    struct Body;
    struct Shape;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Gravity in world units per second squared; default (0, -981), Earth's at this scale.
    void SetGravity(PhysicsVec2 gravity);
    PhysicsVec2 Gravity() const;

    /// Switches collisions (solid and trigger) between two layers off (ignore true) or on. Symmetric; touching
    /// pairs that become ignored end at the next step, pairs that meet again begin at the next step.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// Mask of the layers that a shape of this layer meets.
    uint32_t CollisionMask(int layer) const;

    /// Advances the world by dt seconds. Contacts are brought up to date first, from where the bodies stand when
    /// the step begins (bodies moved by SetTransform are seen in this step), then velocities move the bodies: an
    /// overlap reached by velocity alone is reported by the next step. A trigger pair, like a solid contact, needs a
    /// dynamic body on one side. A trigger that the last step moved further than its own length is tested along that
    /// path (its sweep), so it never passes a thin shape unseen; the pair begins and, once past, ends again.
    void Step(float dt);

    /// Events queued since the last call, in the order they happened.
    std::vector<PhysicsContactEvent> TakeEvents();
    bool HasEvents() const { return !events.empty(); }

    // ---- bodies -------------------------------------------------------------------------------------------------
    Body* CreateBody(const PhysicsBodyDef& def);
    /// Destroys the body and its shapes; touching contacts queue their end events.
    void DestroyBody(Body* body);
    void SetBodyType(Body* body, PhysicsBodyType type);
    PhysicsBodyType GetBodyType(const Body* body) const;
    /// Teleports the body; the next step sees it where it stands.
    void SetTransform(Body* body, PhysicsVec2 position, float angleDegrees);
    PhysicsVec2 GetPosition(const Body* body) const;
    float GetAngle(const Body* body) const;
    void SetVelocity(Body* body, PhysicsVec2 velocity);
    PhysicsVec2 GetVelocity(const Body* body) const;
    /// Impulse in kilogram world units per second, at the centre of mass: the velocity changes by impulse / mass.
    void ApplyImpulse(Body* body, PhysicsVec2 impulse);
    void SetGravityScale(Body* body, float scale);
    float GetGravityScale(const Body* body) const;
    /// Mass in kilograms (dynamic bodies; kept when shapes change).
    void SetMass(Body* body, float mass);
    float GetMass(const Body* body) const;
    /// A disabled body has no contacts (touching contacts queue their end events) and is not found by queries.
    void SetBodyEnabled(Body* body, bool enabled);
    bool IsBodyEnabled(const Body* body) const;
    void SetFixedRotation(Body* body, bool fixed);
    uint64_t BodyUserData(const Body* body) const;
    int BodyCount() const;

    // ---- shapes -------------------------------------------------------------------------------------------------
    Shape* CreateShape(Body* body, const PhysicsShapeDef& def);
    /// Destroys the shape; touching contacts queue their end events.
    void DestroyShape(Shape* shape);
    /// Changes a box's size and offset in place: contacts that still overlap go on without an exit and an enter.
    void SetBoxGeometry(Shape* shape, PhysicsVec2 size, PhysicsVec2 offset);
    /// Changes a circle's radius and offset in place.
    void SetCircleGeometry(Shape* shape, float radius, PhysicsVec2 offset);
    void SetTrigger(Shape* shape, bool trigger);
    bool IsTrigger(const Shape* shape) const;
    void SetLayer(Shape* shape, int layer);
    int GetLayer(const Shape* shape) const;
    uint64_t ShapeUserData(const Shape* shape) const;
    Body* ShapeBody(const Shape* shape) const;

    // ---- queries (triggers included; disabled bodies excluded) --------------------------------------------------
    /// Every shape that contains the point, on the layers of the mask.
    std::vector<uint64_t> OverlapPoint(PhysicsVec2 point, uint32_t layerMask = ALL_PHYSICS_LAYERS) const;
    /// Every shape on the segment from origin along direction (need not be normalised) over distance world units,
    /// each once, ordered by distance; shapes that contain the origin come first with distance 0.
    std::vector<PhysicsRayHit> RayCastAll(PhysicsVec2 origin, PhysicsVec2 direction, float distance,
                                          uint32_t layerMask = ALL_PHYSICS_LAYERS) const;
    /// Every shape that overlaps the box of the given centre, full size and rotation.
    std::vector<uint64_t> OverlapBox(PhysicsVec2 centre, PhysicsVec2 size, float angleDegrees = 0.0f,
                                     uint32_t layerMask = ALL_PHYSICS_LAYERS) const;

private:
    void findNewPairs();
    // After a shape's own geometry changed: its fixture's copy, broad-phase bounds and the body's mass follow.
    void geometryChanged(Shape* shape);
    bool meets(int layerA, int layerB) const { return (masks[layerA] >> layerB) & 1u; }

    class Impl;
    friend class Impl;
    std::unique_ptr<Impl> impl;
    std::vector<PhysicsContactEvent> events;
    std::array<uint32_t, PHYSICS_LAYER_COUNT> masks{};
};

}  // namespace brindle
