#include "engine/physics/physics_world.hpp"

#include "engine/physics/physics_handles.hpp"
#include "engine/physics/trigger_pair_tracker.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brindle {
namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

b2Vec2 toMeters(PhysicsVec2 v) { return {v.x / PHYSICS_UNITS_PER_METER, v.y / PHYSICS_UNITS_PER_METER}; }
PhysicsVec2 toUnits(const b2Vec2& v) { return {v.x * PHYSICS_UNITS_PER_METER, v.y * PHYSICS_UNITS_PER_METER}; }

b2BodyType toB2(PhysicsBodyType type) {
    switch (type) {
        case PhysicsBodyType::Kinematic:
            return b2_kinematicBody;
        case PhysicsBodyType::Dynamic:
            return b2_dynamicBody;
        case PhysicsBodyType::Static:
            break;
    }
    return b2_staticBody;
}

int clampLayer(int layer) { return std::clamp(layer, 0, PHYSICS_LAYER_COUNT - 1); }

// A body written further from where it stands than this has been teleported (a hundredth of a world unit).
constexpr float TELEPORT_METERS = 0.01f / PHYSICS_UNITS_PER_METER;

// Box2D refuses degenerate polygons; a zero-sized box or circle keeps a tiny extent instead.
constexpr float MIN_EXTENT_METERS = 0.0005f;

}  // namespace

// Box2D handles the solid contacts; the trigger pairs are left to the TriggerPairTracker.
class PhysicsWorld::Impl final : public b2ContactListener, public b2ContactFilter {
public:
    explicit Impl(PhysicsWorld& owner)
        : owner(owner), world(b2Vec2(0.0f, -9.81f)), triggers(world, owner.masks, owner.events) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        // Bodies are moved by writing their transforms; Box2D's sleeping (bodies that slowed down) would miss those
        // moves. Only still bodies rest (restStillBodies).
        world.SetAllowSleeping(false);
        // Continuous collision only keeps fast solid bodies out of static walls; the game's fast bodies are
        // triggers, which it never applies to, so the pass would cost a walk over every contact for nothing.
        world.SetContinuousPhysics(false);
    }

    static Shape* shapeOf(b2Fixture* fixture) { return reinterpret_cast<Shape*>(fixture->GetUserData().pointer); }

    void BeginContact(b2Contact* contact) override { queue(contact, PhysicsContactKind::CollisionEnter); }
    void EndContact(b2Contact* contact) override { queue(contact, PhysicsContactKind::CollisionExit); }

    // Box2D asks this for every new pair of nearby solid shapes (it holds no triggers) of different bodies, at least
    // one of them dynamic.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return owner.meets(shapeOf(a)->layer, shapeOf(b)->layer);
    }

    void queue(b2Contact* contact, PhysicsContactKind kind) {
        const Shape* a = shapeOf(contact->GetFixtureA());
        const Shape* b = shapeOf(contact->GetFixtureB());
        owner.events.push_back({kind, a->user, b->user});
    }

    // A body that does not move by itself (no velocity, and kinematic or without gravity) and has no contact is
    // left out of the solver for the step: the walkers, which the game moves by writing their transforms, and
    // projectiles that stuck. Its broad-phase bounds still follow its moves, so new contacts are still made; a body
    // with a contact is always solved, so a solid contact is never missed (trigger pairs are tracked here anyway).
    void restStillBodies() {
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() == b2_staticBody || !b->IsEnabled() || bodyOf(b)->free) continue;
            const bool still = b->GetLinearVelocity() == b2Vec2(0.0f, 0.0f) && b->GetAngularVelocity() == 0.0f &&
                               (b->GetType() == b2_kinematicBody || b->GetGravityScale() == 0.0f) &&
                               b->GetContactList() == nullptr;
            if (b->IsAwake() == still) b->SetAwake(!still);
        }
    }

    static Body* bodyOf(b2Body* b) { return reinterpret_cast<Body*>(b->GetUserData().pointer); }

    // Makes the body free or not as it now qualifies (see Body::free); its velocity moves between the record and
    // Box2D, which keeps a free body asleep.
    static void refreshFree(Body* body) {
        b2Body* b = body->b2;
        const bool free = b->GetType() == b2_dynamicBody && b->IsEnabled() && b->GetFixtureList() == nullptr;
        if (free == body->free) return;
        body->free = free;
        if (free) {
            body->velocity = b->GetLinearVelocity();
            body->spin = b->GetAngularVelocity();
            if (!body->centreKept) body->centre = b->GetWorldCenter();
            body->centreKept = true;
            b->SetAwake(false);
        } else {
            b->SetAwake(true);
            b->SetLinearVelocity(body->velocity);
            b->SetAngularVelocity(body->spin);
            // Box2D's centre is placed from the transform, a rounding away from the one the world moved; a body
            // switched off keeps the world's, which nothing moves until it is free again.
            body->centreKept = !b->IsEnabled();
        }
    }

    // Free bodies move as Box2D's solver moves a body without contacts, with its arithmetic in its order (so that
    // they fly exactly as they would in Box2D): gravity into the velocity, the move clamped to the solver's largest
    // per step, the centre of mass moved, the transform placed from it. The world applies no forces or damping.
    void moveFreeBodies(float h) {
        const b2Vec2 gravity = world.GetGravity();
        const b2Vec2 force(0.0f, 0.0f);
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            Body* body = bodyOf(b);
            if (!body->free) continue;
            const float mass = b->GetMass();
            const float invMass = 1.0f / mass;
            b2Vec2 v = body->velocity;
            float w = body->spin;
            v += h * invMass * (b->GetGravityScale() * mass * gravity + force);
            w += h * 0.0f;  // no torque, added as the solver adds it
            const b2Vec2 translation = h * v;
            if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
                const float ratio = b2_maxTranslation / translation.Length();
                v *= ratio;
            }
            const float rotation = h * w;
            if (rotation * rotation > b2_maxRotationSquared) {
                const float ratio = b2_maxRotation / b2Abs(rotation);
                w *= ratio;
            }
            body->centre += h * v;
            const float angle = b->GetAngle() + h * w;
            body->velocity = v;
            body->spin = w;
            b->SetTransform(body->centre - b2Mul(b2Rot(angle), b->GetLocalCenter()), angle);
        }
    }

    // ---- fixtures ---------------------------------------------------------------------------------------------

    // The shape's own geometry from its size, radius and offset.
    static void makeGeometry(Shape* shape) {
        const b2Vec2 centre = toMeters(shape->offset);
        if (shape->kind == PhysicsShapeKind::Box) {
            const float hx = std::max(std::abs(shape->size.x) * 0.5f / PHYSICS_UNITS_PER_METER, MIN_EXTENT_METERS);
            const float hy = std::max(std::abs(shape->size.y) * 0.5f / PHYSICS_UNITS_PER_METER, MIN_EXTENT_METERS);
            shape->polygon.SetAsBox(hx, hy, centre, 0.0f);
        } else {
            shape->circle.m_p = centre;
            shape->circle.m_radius = std::max(std::abs(shape->radius) / PHYSICS_UNITS_PER_METER, MIN_EXTENT_METERS);
        }
    }

    // Solid shapes only: Box2D resolves their contacts.
    static void makeFixture(Shape* shape) {
        b2FixtureDef def;
        def.shape = &shape->Geometry();
        def.density = 1.0f;
        def.friction = shape->friction;
        def.restitution = shape->bounciness;
        def.userData.pointer = reinterpret_cast<uintptr_t>(shape);
        shape->fixture = shape->body->b2->CreateFixture(&def);
    }

    // Box2D derives mass from the shapes' area; the game sets masses directly, as it does for any body. The sum
    // over the shapes is Box2D's own (its fixtures' order, newest first), with the triggers it does not hold.
    static void applyMass(Body* body) {
        b2Body* b = body->b2;
        if (b->GetType() != b2_dynamicBody) return;
        float mass = 0.0f;
        float inertia = 0.0f;
        b2Vec2 centre(0.0f, 0.0f);
        for (auto it = body->shapes.rbegin(); it != body->shapes.rend(); ++it) {
            b2MassData part;
            (*it)->Geometry().ComputeMass(&part, 1.0f);
            mass += part.mass;
            centre += part.mass * part.center;
            inertia += part.I;
        }
        if (mass > 0.0f) centre *= 1.0f / mass;
        const float centred = inertia > 0.0f && !b->IsFixedRotation() ? inertia - mass * b2Dot(centre, centre) : 0.0f;
        b2MassData data;
        data.mass = mass;
        data.center = centre;
        data.I = centred + mass * b2Dot(centre, centre);
        const float target = body->mass > 0.0f ? body->mass : 1.0f;
        if (data.mass > 0.0f) data.I *= target / data.mass;
        data.mass = target;
        b->SetMassData(&data);
        // Box2D puts the centre of mass where the new mass data says.
        if (body->centreKept) body->centre = b->GetWorldCenter();
    }

    PhysicsWorld& owner;
    b2World world;
    TriggerPairTracker triggers;
    uint64_t nextSerial = 1;
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>(*this)) { masks.fill(ALL_PHYSICS_LAYERS); }

PhysicsWorld::~PhysicsWorld() {
    std::vector<Body*> bodies;
    for (b2Body* b = impl->world.GetBodyList(); b; b = b->GetNext())
        bodies.push_back(reinterpret_cast<Body*>(b->GetUserData().pointer));
    for (Body* body : bodies) DestroyBody(body);
    events.clear();
}

void PhysicsWorld::SetGravity(PhysicsVec2 gravity) { impl->world.SetGravity(toMeters(gravity)); }

PhysicsVec2 PhysicsWorld::Gravity() const { return toUnits(impl->world.GetGravity()); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    const int a = clampLayer(layerA);
    const int b = clampLayer(layerB);
    if (ignore) {
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    } else {
        masks[a] |= 1u << b;
        masks[b] |= 1u << a;
    }
    for (b2Body* body = impl->world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const int layer = Impl::shapeOf(f)->layer;
            if (layer == a || layer == b) f->Refilter();
        }
}

void PhysicsWorld::findNewPairs() {
    // Box2D pairs moved, new and refiltered shapes at the end of a step (and at its start only after new shapes);
    // pairing them before the step lets the step already report their overlaps.
    const_cast<b2ContactManager&>(impl->world.GetContactManager()).FindNewContacts();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return ((masks[clampLayer(layerA)] >> clampLayer(layerB)) & 1u) == 0;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const { return masks[clampLayer(layer)]; }

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    // Pairs that came near since the last step (moved by SetTransform, new, refiltered) are found first, so that
    // this step already sees them.
    findNewPairs();
    impl->triggers.Update();
    impl->restStillBodies();
    impl->triggers.NoteStepStart();
    impl->world.Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    impl->moveFreeBodies(dt);
}

std::vector<PhysicsContactEvent> PhysicsWorld::TakeEvents() {
    std::vector<PhysicsContactEvent> taken;
    taken.swap(events);
    return taken;
}

// ---- bodies -----------------------------------------------------------------------------------------------------

PhysicsWorld::Body* PhysicsWorld::CreateBody(const PhysicsBodyDef& def) {
    auto* body = new Body();
    body->mass = def.mass;
    body->user = def.userData;
    b2BodyDef bd;
    bd.type = toB2(def.type);
    bd.position = toMeters(def.position);
    bd.angle = def.angle * DEG_TO_RAD;
    bd.gravityScale = def.gravityScale;
    bd.fixedRotation = def.fixedRotation;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(body);
    body->b2 = impl->world.CreateBody(&bd);
    Impl::applyMass(body);
    Impl::refreshFree(body);
    return body;
}

void PhysicsWorld::DestroyBody(Body* body) {
    if (!body) return;
    // Newest shape first, as Box2D ends the solid ones.
    for (auto it = body->shapes.rbegin(); it != body->shapes.rend(); ++it) impl->triggers.Remove(*it);
    // End events read the shapes' records, so those go only after Box2D has let go of the contacts.
    impl->world.DestroyBody(body->b2);
    for (Shape* shape : body->shapes) delete shape;
    delete body;
}

void PhysicsWorld::SetBodyType(Body* body, PhysicsBodyType type) {
    if (body->b2->GetType() == toB2(type)) return;
    body->swept = false;
    // Box2D drops the body's contacts on a change of type; its trigger pairs end alike, and the pairs that still
    // apply begin again at the next step.
    for (auto it = body->shapes.rbegin(); it != body->shapes.rend(); ++it) impl->triggers.EndPairs(*it);
    body->b2->SetType(toB2(type));
    Impl::applyMass(body);
    Impl::refreshFree(body);
}

PhysicsBodyType PhysicsWorld::GetBodyType(const Body* body) const {
    switch (body->b2->GetType()) {
        case b2_kinematicBody:
            return PhysicsBodyType::Kinematic;
        case b2_dynamicBody:
            return PhysicsBodyType::Dynamic;
        case b2_staticBody:
            break;
    }
    return PhysicsBodyType::Static;
}

void PhysicsWorld::SetTransform(Body* body, PhysicsVec2 position, float angleDegrees) {
    const b2Vec2 to = toMeters(position);
    // A teleport is no path: only a turn, or writing back where the body stands, keeps the last step's sweep.
    if (b2DistanceSquared(to, body->b2->GetPosition()) > TELEPORT_METERS * TELEPORT_METERS) body->swept = false;
    body->b2->SetTransform(to, angleDegrees * DEG_TO_RAD);
    if (body->centreKept) body->centre = body->b2->GetWorldCenter();
}

PhysicsVec2 PhysicsWorld::GetPosition(const Body* body) const { return toUnits(body->b2->GetPosition()); }

float PhysicsWorld::GetAngle(const Body* body) const { return body->b2->GetAngle() * RAD_TO_DEG; }

void PhysicsWorld::SetVelocity(Body* body, PhysicsVec2 velocity) {
    if (body->free)
        body->velocity = toMeters(velocity);
    else
        body->b2->SetLinearVelocity(toMeters(velocity));
}

PhysicsVec2 PhysicsWorld::GetVelocity(const Body* body) const {
    return toUnits(body->free ? body->velocity : body->b2->GetLinearVelocity());
}

void PhysicsWorld::ApplyImpulse(Body* body, PhysicsVec2 impulse) {
    if (body->free)
        body->velocity += (1.0f / body->b2->GetMass()) * toMeters(impulse);
    else
        body->b2->ApplyLinearImpulseToCenter(toMeters(impulse), true);
}

void PhysicsWorld::SetGravityScale(Body* body, float scale) { body->b2->SetGravityScale(scale); }

float PhysicsWorld::GetGravityScale(const Body* body) const { return body->b2->GetGravityScale(); }

void PhysicsWorld::SetMass(Body* body, float mass) {
    body->mass = mass;
    Impl::applyMass(body);
}

float PhysicsWorld::GetMass(const Body* body) const {
    return body->b2->GetType() == b2_dynamicBody ? body->b2->GetMass() : body->mass;
}

void PhysicsWorld::SetBodyEnabled(Body* body, bool enabled) {
    if (!enabled && body->b2->IsEnabled())
        for (auto it = body->shapes.rbegin(); it != body->shapes.rend(); ++it) impl->triggers.EndPairs(*it);
    if (enabled && !body->b2->IsEnabled())
        for (Shape* shape : body->shapes) impl->triggers.Renew(shape);
    if (enabled != body->b2->IsEnabled()) body->swept = false;
    body->b2->SetEnabled(enabled);
    Impl::refreshFree(body);
}

bool PhysicsWorld::IsBodyEnabled(const Body* body) const { return body->b2->IsEnabled(); }

void PhysicsWorld::SetFixedRotation(Body* body, bool fixed) {
    body->b2->SetFixedRotation(fixed);
    // Box2D stops the turning.
    body->spin = 0.0f;
    Impl::applyMass(body);
}

uint64_t PhysicsWorld::BodyUserData(const Body* body) const { return body->user; }

int PhysicsWorld::BodyCount() const { return impl->world.GetBodyCount(); }

// ---- shapes -----------------------------------------------------------------------------------------------------

PhysicsWorld::Shape* PhysicsWorld::CreateShape(Body* body, const PhysicsShapeDef& def) {
    auto* shape = new Shape();
    shape->body = body;
    shape->kind = def.kind;
    shape->size = def.size;
    shape->radius = def.radius;
    shape->offset = def.offset;
    shape->trigger = def.trigger;
    shape->layer = clampLayer(def.layer);
    shape->friction = def.friction;
    shape->bounciness = def.bounciness;
    shape->user = def.userData;
    shape->serial = impl->nextSerial++;
    Impl::makeGeometry(shape);
    if (!shape->trigger) Impl::makeFixture(shape);
    body->shapes.push_back(shape);
    impl->triggers.Add(shape);
    Impl::applyMass(body);
    Impl::refreshFree(body);
    return shape;
}

void PhysicsWorld::DestroyShape(Shape* shape) {
    if (!shape) return;
    Body* body = shape->body;
    impl->triggers.Remove(shape);
    if (shape->fixture) body->b2->DestroyFixture(shape->fixture);
    std::erase(body->shapes, shape);
    delete shape;
    Impl::applyMass(body);
    Impl::refreshFree(body);
}

void PhysicsWorld::SetBoxGeometry(Shape* shape, PhysicsVec2 size, PhysicsVec2 offset) {
    if (shape->kind != PhysicsShapeKind::Box) return;
    shape->size = size;
    shape->offset = offset;
    Impl::makeGeometry(shape);
    geometryChanged(shape);
}

void PhysicsWorld::geometryChanged(Shape* shape) {
    b2Body* b = shape->body->b2;
    if (shape->fixture) {
        if (shape->kind == PhysicsShapeKind::Box)
            *static_cast<b2PolygonShape*>(shape->fixture->GetShape()) = shape->polygon;
        else
            *static_cast<b2CircleShape*>(shape->fixture->GetShape()) = shape->circle;
        // Re-setting the transform refreshes the broad-phase bounds of the changed shape.
        b->SetTransform(b->GetPosition(), b->GetAngle());
    }
    Impl::applyMass(shape->body);
}

void PhysicsWorld::SetCircleGeometry(Shape* shape, float radius, PhysicsVec2 offset) {
    if (shape->kind != PhysicsShapeKind::Circle) return;
    shape->radius = radius;
    shape->offset = offset;
    Impl::makeGeometry(shape);
    geometryChanged(shape);
}

void PhysicsWorld::SetTrigger(Shape* shape, bool trigger) {
    if (shape->trigger == trigger) return;
    // Touching pairs end now as what they began as (rebuilding the fixture ends the solid ones) and begin anew at
    // the next step.
    impl->triggers.EndPairs(shape);
    if (shape->fixture) shape->body->b2->DestroyFixture(shape->fixture);
    shape->fixture = nullptr;
    shape->trigger = trigger;
    if (!trigger) Impl::makeFixture(shape);
    Impl::applyMass(shape->body);
    Impl::refreshFree(shape->body);
}

bool PhysicsWorld::IsTrigger(const Shape* shape) const { return shape->trigger; }

void PhysicsWorld::SetLayer(Shape* shape, int layer) {
    const int clamped = clampLayer(layer);
    if (shape->layer == clamped) return;
    shape->layer = clamped;
    // The tracker reads a trigger's layer at each update.
    if (shape->fixture) shape->fixture->Refilter();
}

int PhysicsWorld::GetLayer(const Shape* shape) const { return shape->layer; }

uint64_t PhysicsWorld::ShapeUserData(const Shape* shape) const { return shape->user; }

PhysicsWorld::Body* PhysicsWorld::ShapeBody(const Shape* shape) const { return shape->body; }

// ---- queries ----------------------------------------------------------------------------------------------------

namespace {

// Collects the fixtures on the mask's layers whose bounds meet the query box and that pass the exact test.
template <typename Test>
class CollectCallback final : public b2QueryCallback {
public:
    CollectCallback(uint32_t mask, Test test) : mask(mask), test(std::move(test)) {}

    bool ReportFixture(b2Fixture* fixture) override {
        const auto* shape = reinterpret_cast<const PhysicsWorld::Shape*>(fixture->GetUserData().pointer);
        if (((mask >> shape->layer) & 1u) && test(fixture)) found.push_back(shape);
        return true;
    }

    uint32_t mask;
    Test test;
    std::vector<const PhysicsWorld::Shape*> found;
};

class RayCallback final : public b2RayCastCallback {
public:
    RayCallback(uint32_t mask, float length) : mask(mask), length(length) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        const auto* shape = reinterpret_cast<const PhysicsWorld::Shape*>(fixture->GetUserData().pointer);
        // -1 filters the fixture out; 1 keeps the ray at full length so that every fixture is reported.
        if (!((mask >> shape->layer) & 1u)) return -1.0f;
        hits.push_back({shape->user, toUnits(point), {normal.x, normal.y}, fraction * length});
        return 1.0f;
    }

    uint32_t mask;
    float length;
    std::vector<PhysicsRayHit> hits;
};

}  // namespace

std::vector<uint64_t> PhysicsWorld::OverlapPoint(PhysicsVec2 point, uint32_t layerMask) const {
    const b2Vec2 p = toMeters(point);
    auto test = [p](b2Fixture* f) { return f->TestPoint(p); };
    CollectCallback<decltype(test)> callback(layerMask, test);
    b2AABB box;
    box.lowerBound = p - b2Vec2(0.0001f, 0.0001f);
    box.upperBound = p + b2Vec2(0.0001f, 0.0001f);
    impl->world.QueryAABB(&callback, box);
    std::vector<uint64_t> result;
    result.reserve(callback.found.size());
    for (const Shape* shape : callback.found) result.push_back(shape->user);
    impl->triggers.VisitTriggers([&](const Shape* shape) {
        if (((layerMask >> shape->layer) & 1u) && shape->Geometry().TestPoint(shape->body->b2->GetTransform(), p))
            result.push_back(shape->user);
    });
    return result;
}

std::vector<PhysicsRayHit> PhysicsWorld::RayCastAll(PhysicsVec2 origin, PhysicsVec2 direction, float distance,
                                                    uint32_t layerMask) const {
    std::vector<PhysicsRayHit> hits;
    // Box2D does not report a shape that holds the ray's start; the game expects it, at distance 0.
    for (uint64_t user : OverlapPoint(origin, layerMask)) hits.push_back({user, origin, {}, 0.0f});
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length > 0.0f && distance > 0.0f) {
        const PhysicsVec2 end{origin.x + direction.x / length * distance, origin.y + direction.y / length * distance};
        RayCallback callback(layerMask, distance);
        const b2Vec2 from = toMeters(origin);
        const b2Vec2 to = toMeters(end);
        impl->world.RayCast(&callback, from, to);
        // Triggers as Box2D's ray tests its fixtures: the segment's fraction where it enters the shape.
        b2RayCastInput input;
        input.p1 = from;
        input.p2 = to;
        input.maxFraction = 1.0f;
        impl->triggers.VisitTriggers([&](const Shape* shape) {
            if (!((layerMask >> shape->layer) & 1u)) return;
            b2RayCastOutput output;
            if (!shape->Geometry().RayCast(&output, input, shape->body->b2->GetTransform(), 0)) return;
            const float fraction = output.fraction;
            const b2Vec2 point = (1.0f - fraction) * from + fraction * to;
            callback.hits.push_back(
                {shape->user, toUnits(point), {output.normal.x, output.normal.y}, fraction * distance});
        });
        std::stable_sort(callback.hits.begin(), callback.hits.end(),
                         [](const PhysicsRayHit& a, const PhysicsRayHit& b) { return a.distance < b.distance; });
        for (const PhysicsRayHit& hit : callback.hits) {
            const bool seen =
                std::any_of(hits.begin(), hits.end(), [&](const PhysicsRayHit& h) { return h.shape == hit.shape; });
            if (!seen) hits.push_back(hit);
        }
    }
    return hits;
}

std::vector<uint64_t> PhysicsWorld::OverlapBox(PhysicsVec2 centre, PhysicsVec2 size, float angleDegrees,
                                               uint32_t layerMask) const {
    b2PolygonShape query;
    query.SetAsBox(std::max(std::abs(size.x) * 0.5f / PHYSICS_UNITS_PER_METER, MIN_EXTENT_METERS),
                   std::max(std::abs(size.y) * 0.5f / PHYSICS_UNITS_PER_METER, MIN_EXTENT_METERS), toMeters(centre),
                   angleDegrees * DEG_TO_RAD);
    const b2Transform identity(b2Vec2(0.0f, 0.0f), b2Rot(0.0f));
    auto test = [&](b2Fixture* f) {
        return b2TestOverlap(&query, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform());
    };
    CollectCallback<decltype(test)> callback(layerMask, test);
    b2AABB box;
    query.ComputeAABB(&box, identity, 0);
    impl->world.QueryAABB(&callback, box);
    std::vector<uint64_t> result;
    result.reserve(callback.found.size());
    for (const Shape* shape : callback.found) result.push_back(shape->user);
    impl->triggers.VisitTriggers([&](const Shape* shape) {
        if (((layerMask >> shape->layer) & 1u) &&
            b2TestOverlap(&query, 0, &shape->Geometry(), 0, identity, shape->body->b2->GetTransform()))
            result.push_back(shape->user);
    });
    return result;
}

}  // namespace brindle
