/*
 * Moves a collider in and out of the physics world as its component is enabled, disabled or
 * destroyed. enterWorld hangs the shape on the object's rigidbody body or on a static body of its
 * own, and leaveWorld undoes that. A non-null shape means "in the world" and guards most methods.
 * The last* fields hold what the world was last told, so SyncFromTransform passes on only
 * differences.
 */
#include "engine/physics/collider_2d.hpp"

#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <cmath>

namespace brindle {

Collider2D::~Collider2D() {
    if (physics) {
        // Still set only if neither OnDestroy nor ForgetPhysics ran. No events are delivered from
        // a destructor.
        leaveWorld(false);
        physics->Unregister(id);
    }
}

void Collider2D::SetTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    // Outside the world the stored flag is enough: enterWorld reads it when it makes the shape.
    if (!shape) return;
    physics->World().SetTrigger(shape, value);
    physics->DeliverEvents();
}

void Collider2D::SetOffset(Vector2 value) {
    offset = value;
    GeometryChanged();
}

void Collider2D::GeometryChanged() {
    if (!shape) return;
    const Vector2 scale = worldScale();
    // Sizes take the absolute scale, the offset the signed one: at scale (-2, 1) the size uses (2,
    // 1) while the offset is mirrored in x.
    ApplyGeometry(physics->World(), shape, {std::abs(scale.x), std::abs(scale.y)}, ScaledOffset(scale));
}

Vector2 Collider2D::worldScale() const { return GetTransform().LossyScale().XY(); }

void Collider2D::OnEnable() { enterWorld(); }

void Collider2D::OnDisable() { leaveWorld(true); }

void Collider2D::OnDestroy() {
    leaveWorld(true);
    if (physics) physics->Unregister(id);
    physics = nullptr;
    id = 0;
}

void Collider2D::enterWorld() {
    if (shape) return;
    if (!physics) {
        physics = Physics2D::Of(GetScene());
        if (!physics) return;
    }
    // The id is registered once and kept while the collider leaves and enters again; 0 means not
    // registered.
    if (id == 0) id = physics->Register(*this);
    PhysicsWorld& world = physics->World();
    Transform& t = GetTransform();
    PhysicsWorld::Body* body = nullptr;
    Rigidbody2D* rb = GetGameObject().GetComponent<Rigidbody2D>();
    if (rb) body = rb->EnsureBody();
    if (body) {
        rigidbody = rb;
        rb->Attach(*this);
    } else {
        rigidbody = nullptr;
        PhysicsBodyDef def;
        def.type = PhysicsBodyType::Static;
        // Recording the placement here keeps the next SyncFromTransform from moving a body that is
        // already in place.
        lastPosition = t.Position().XY();
        lastRotation = t.Rotation();
        def.position = {lastPosition.x, lastPosition.y};
        def.angle = lastRotation;
        def.userData = id;
        ownBody = world.CreateBody(def);
        body = ownBody;
    }
    const Vector2 scale = worldScale();
    lastScale = scale;
    lastLayer = GetGameObject().Layer();
    PhysicsShapeDef def = ShapeDef({std::abs(scale.x), std::abs(scale.y)});
    const Vector2 shapeOffset = ScaledOffset(scale);
    def.offset = {shapeOffset.x, shapeOffset.y};
    def.trigger = trigger;
    def.layer = lastLayer;
    def.userData = id;
    shape = world.CreateShape(body, def);
}

void Collider2D::leaveWorld(bool deliver) {
    if (!shape) return;
    PhysicsWorld& world = physics->World();
    if (ownBody)
        world.DestroyBody(ownBody);
    else
        world.DestroyShape(shape);
    // The pointers are cleared before Detach and DeliverEvents, so code reached from those calls
    // finds the collider already out of the world.
    shape = nullptr;
    ownBody = nullptr;
    if (rigidbody) rigidbody->Detach(*this);
    rigidbody = nullptr;
    if (deliver) physics->DeliverEvents();
}

void Collider2D::Rebuild() {
    if (!shape) return;
    leaveWorld(true);
    // Checked again because delivering the exits may have led to this collider being disabled.
    if (IsActiveAndEnabled()) enterWorld();
}

// Keeps physics and id, so a later enterWorld needs no new registration.
void Collider2D::LoseShape() {
    shape = nullptr;
    ownBody = nullptr;
    rigidbody = nullptr;
}

// Makes no call into the physics; with physics null, OnDestroy and the destructor do not call it
// either.
void Collider2D::ForgetPhysics() {
    physics = nullptr;
    shape = nullptr;
    ownBody = nullptr;
    rigidbody = nullptr;
    id = 0;
}

void Collider2D::SyncFromTransform() {
    if (!shape) return;
    const int layer = GetGameObject().Layer();
    if (layer != lastLayer) {
        lastLayer = layer;
        physics->World().SetLayer(shape, layer);
    }
    const Vector2 scale = worldScale();
    if (scale != lastScale) {
        lastScale = scale;
        GeometryChanged();
    }
    // Layer and scale apply to either kind of body, but placement is copied only to its own static
    // body; an attached one belongs to the rigidbody.
    if (!ownBody) return;
    const Transform& t = GetTransform();
    const Vector2 position = t.Position().XY();
    const float rotation = t.Rotation();
    if (position != lastPosition || rotation != lastRotation) {
        lastPosition = position;
        lastRotation = rotation;
        physics->World().SetTransform(ownBody, {position.x, position.y}, rotation);
    }
}

}  // namespace brindle
