/*
 * Keeps one body of the physics world in step with the transform of the game object that owns it.
 * EnsureBody creates the body on demand, and most setters store their value in a field as well, so
 * that a body created later starts from it. Two pairs of remembered values carry the sync: what
 * the transform last read and what the body last read. SyncFromTransform teleports the body when
 * the first pair is out of date, and SyncToTransform moves the transform when the second is. Both
 * pairs are renewed after either direction, so one side's update is not taken for a move by the
 * other.
 */
#include "engine/physics/rigidbody_2d.hpp"

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <algorithm>

namespace brindle {
namespace {

// Maps by name, so the numeric values of the two enums need not agree.
PhysicsBodyType toWorld(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return PhysicsBodyType::Kinematic;
        case RigidbodyType2D::Static:
            return PhysicsBodyType::Static;
        case RigidbodyType2D::Dynamic:
            break;
    }
    // Dynamic lands here, as would a value outside the enumerators.
    return PhysicsBodyType::Dynamic;
}

}  // namespace

// Does nothing once OnDestroy or ForgetPhysics has cleared the body. The loop walks a copy because
// Detach erases from colliders.
Rigidbody2D::~Rigidbody2D() {
    if (physics && body) {
        for (Collider2D* c : std::vector<Collider2D*>(colliders)) c->LoseShape();
        physics->World().DestroyBody(body);
        physics->RemoveBody(*this);
    }
}

// Returns the existing body or creates one; null when the component is destroyed or the scene
// yields no physics, so callers must check.
PhysicsWorld::Body* Rigidbody2D::EnsureBody() {
    if (body) return body;
    if (IsDestroyed()) return nullptr;
    if (!physics) {
        physics = Physics2D::Of(GetScene());
        if (!physics) return nullptr;
    }
    const Transform& t = GetTransform();
    transformPosition = t.Position().XY();
    transformRotation = t.Rotation();
    PhysicsBodyDef def;
    def.type = toWorld(bodyType);
    def.position = {transformPosition.x, transformPosition.y};
    def.angle = transformRotation;
    def.gravityScale = gravityScale;
    def.mass = mass;
    def.fixedRotation = freezeRotation;
    PhysicsWorld& world = physics->World();
    body = world.CreateBody(def);
    if (bodyType != RigidbodyType2D::Static) world.SetVelocity(body, {velocity.x, velocity.y});
    world.SetBodyEnabled(body, IsActiveAndEnabled());
    // Without this first reading, SyncToTransform would compare against stale values and take the
    // new body for one that had moved.
    readBack();
    physics->AddBody(*this);
    return body;
}

// Reads the values back from the world instead of reusing those passed in, because SyncToTransform
// compares exactly and a rounded position would count as motion.
void Rigidbody2D::readBack() {
    bodyPosition = physics->World().GetPosition(body);
    bodyAngle = physics->World().GetAngle(body);
}

void Rigidbody2D::Attach(Collider2D& collider) {
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) colliders.push_back(&collider);
}

void Rigidbody2D::Detach(Collider2D& collider) { std::erase(colliders, &collider); }

void Rigidbody2D::OnEnable() {
    if (!EnsureBody()) return;
    physics->World().SetBodyEnabled(body, true);
    // Colliders that entered the world before this body existed sit on static bodies of their own.
    for (Collider2D* c : GetGameObject().GetComponents<Collider2D>())
        if (c->IsInWorld() && c->AttachedRigidbody() != this) c->Rebuild();
}

// The velocity is saved for a body created later. Disabling queues end events for touching
// contacts, hence the delivery straight after.
void Rigidbody2D::OnDisable() {
    if (!body) return;
    velocity = Velocity();
    physics->World().SetBodyEnabled(body, false);
    physics->DeliverEvents();
}

// Shapes are given up before DestroyBody, which destroys them and would leave the colliders with
// dead handles. The copy outlives colliders.clear() and serves the rebuild at the end.
void Rigidbody2D::OnDestroy() {
    if (!physics || !body) return;
    const std::vector<Collider2D*> attached = colliders;
    for (Collider2D* c : attached) c->LoseShape();
    colliders.clear();
    physics->World().DestroyBody(body);
    body = nullptr;
    physics->RemoveBody(*this);
    physics->DeliverEvents();
    // Colliders that stay (only this component was destroyed) go on as static colliders.
    for (Collider2D* c : attached)
        if (!c->IsDestroyed() && c->IsActiveAndEnabled()) c->Rebuild();
}

// Drops the pointers without calling the world; the destructor then has nothing to destroy.
void Rigidbody2D::ForgetPhysics() {
    physics = nullptr;
    body = nullptr;
    colliders.clear();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType) return;
    // Must be read before the switch, so that a moving body keeps its speed between kinematic and
    // dynamic.
    if (body) velocity = Velocity();
    bodyType = type;
    if (!body) return;
    PhysicsWorld& world = physics->World();
    world.SetBodyType(body, toWorld(type));
    if (type == RigidbodyType2D::Static) {
        velocity = {};
    } else {
        world.SetVelocity(body, {velocity.x, velocity.y});
    }
    // Box2D drops the body's contacts on a change of type; those that still apply begin again at the next step.
    physics->DeliverEvents();
}

Vector2 Rigidbody2D::Velocity() const {
    if (!body) return velocity;
    const PhysicsVec2 v = physics->World().GetVelocity(body);
    return {v.x, v.y};
}

// On a static body the value is only stored.
void Rigidbody2D::SetVelocity(Vector2 value) {
    velocity = value;
    if (body && bodyType != RigidbodyType2D::Static) physics->World().SetVelocity(body, {value.x, value.y});
}

// With mass 2, an impulse of 10 along x adds 5 to the x velocity. Without a dynamic body the
// impulse is dropped, not kept for later.
void Rigidbody2D::AddImpulse(Vector2 impulse) {
    if (!body || bodyType != RigidbodyType2D::Dynamic) return;
    physics->World().ApplyImpulse(body, {impulse.x, impulse.y});
    velocity = Velocity();
}

void Rigidbody2D::SetMass(float value) {
    // Zero, negative and NaN all fail the test and become 1.
    mass = value > 0.0f ? value : 1.0f;
    if (body) physics->World().SetMass(body, mass);
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale = value;
    if (body) physics->World().SetGravityScale(body, value);
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (body) physics->World().SetFixedRotation(body, value);
}

Vector2 Rigidbody2D::Position() const { return GetTransform().Position().XY(); }

// Keeps the transform's z. Rereading the transform afterwards stops the next SyncFromTransform
// from teleporting the body again.
void Rigidbody2D::SetPosition(Vector2 position) {
    Transform& t = GetTransform();
    t.SetPosition({position.x, position.y, t.Position().z});
    if (!body) return;
    transformPosition = t.Position().XY();
    transformRotation = t.Rotation();
    physics->World().SetTransform(body, {transformPosition.x, transformPosition.y}, transformRotation);
    readBack();
}

void Rigidbody2D::SyncFromTransform() {
    // The remembered values stay untouched while disabled, so a move made meanwhile is applied by
    // the first sync after enabling.
    if (!body || !physics->World().IsBodyEnabled(body)) return;
    const Transform& t = GetTransform();
    const Vector2 position = t.Position().XY();
    const float rotation = t.Rotation();
    if (position == transformPosition && rotation == transformRotation) return;
    transformPosition = position;
    transformRotation = rotation;
    physics->World().SetTransform(body, {position.x, position.y}, rotation);
    readBack();
}

void Rigidbody2D::SyncToTransform() {
    if (!body || bodyType == RigidbodyType2D::Static || !physics->World().IsBodyEnabled(body)) return;
    const PhysicsVec2 p = physics->World().GetPosition(body);
    const float angle = physics->World().GetAngle(body);
    // A body at rest leaves the transform alone. If x goes from 100 to 103, the transform is set
    // to 103 and both pairs are updated.
    if (p.x == bodyPosition.x && p.y == bodyPosition.y && angle == bodyAngle) return;
    bodyPosition = p;
    bodyAngle = angle;
    Transform& t = GetTransform();
    t.SetPosition({p.x, p.y, t.Position().z});
    // With frozen rotation the transform keeps its own angle.
    if (!freezeRotation) t.SetRotation(angle);
    // Remember what the transform reads now, so that rounding in the hierarchy does not look like a move.
    transformPosition = t.Position().XY();
    transformRotation = t.Rotation();
}

}  // namespace brindle
