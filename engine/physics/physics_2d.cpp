#include "engine/physics/physics_2d.hpp"

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/i_collision_handler_2d.hpp"
#include "engine/physics/i_trigger_handler_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <algorithm>

namespace brindle {
namespace {

// The scenes' physics, so that components reach theirs without a service locator of their own. Written only by
// Physics2D's constructor and destructor.
std::unordered_map<const Scene*, Physics2D*>& registry() {
    static std::unordered_map<const Scene*, Physics2D*> all;
    return all;
}

PhysicsVec2 toPhysics(Vector2 v) { return {v.x, v.y}; }

// The handlers as they were when the delivery began: one that a handler adds waits for the next contact.
template <typename Handler, typename Call>
void deliverTo(Collider2D& self, const std::vector<std::pair<Component*, Handler*>>& handlers, Call call) {
    GameObject& go = self.GetGameObject();
    if (go.IsDestroyed() || !go.ActiveInHierarchy()) return;
    const size_t count = handlers.size();
    for (size_t i = 0; i < count; ++i) {
        // A handler before this one may have switched the object off.
        if (go.IsDestroyed() || !go.ActiveInHierarchy()) return;
        const auto [component, handler] = handlers[i];
        // Destroyed components stay in memory until the end of the frame, so a handler may be asked here.
        if (!component->IsActiveAndEnabled()) continue;
        call(*handler);
    }
}

template <typename Handler>
void collectHandlers(const GameObject& go, std::vector<std::pair<Component*, Handler*>>& out) {
    out.clear();
    for (Handler* handler : go.GetComponents<Handler>())
        if (auto* component = dynamic_cast<Component*>(handler)) out.emplace_back(component, handler);
}

}  // namespace

Physics2D::Physics2D(Scene& owner) : scene(owner) {
    world.SetGravity({0.0f, -9.81f * PHYSICS_UNITS_PER_METER});
    registry()[&scene] = this;
    scene.AddSystem(*this);
}

Physics2D::~Physics2D() {
    // Components that outlive the physics become inert instead of reaching a world that is gone.
    for (Collider2D* c : colliderList) c->ForgetPhysics();
    for (Rigidbody2D* b : bodies) b->ForgetPhysics();
    colliderList.clear();
    colliders.clear();
    bodies.clear();
    // The scene may be gone already (an application destroys its scene before its systems): it is not touched.
    auto& all = registry();
    if (auto it = all.find(&scene); it != all.end() && it->second == this) all.erase(it);
}

Physics2D* Physics2D::Of(const Scene& scene) {
    const auto& all = registry();
    const auto it = all.find(&scene);
    return it == all.end() ? nullptr : it->second;
}

Vector2 Physics2D::Gravity() const {
    const PhysicsVec2 g = world.Gravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 gravity) { world.SetGravity(toPhysics(gravity)); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    world.IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return world.GetIgnoreLayerCollision(layerA, layerB);
}

uint64_t Physics2D::Register(Collider2D& collider) {
    const uint64_t id = nextId++;
    colliders[id] = &collider;
    colliderList.push_back(&collider);
    return id;
}

void Physics2D::Unregister(uint64_t id) {
    const auto it = colliders.find(id);
    if (it == colliders.end()) return;
    std::erase(colliderList, it->second);
    colliders.erase(it);
    handlers.erase(id);
}

const Physics2D::Handlers& Physics2D::handlersOf(const Collider2D& collider) {
    Handlers& kept = handlers[collider.Id()];
    const GameObject& go = collider.GetGameObject();
    if (kept.version != go.ComponentsVersion()) {
        kept.version = go.ComponentsVersion();
        collectHandlers(go, kept.triggers);
        collectHandlers(go, kept.collisions);
    }
    return kept;
}

void Physics2D::AddBody(Rigidbody2D& body) {
    if (std::find(bodies.begin(), bodies.end(), &body) == bodies.end()) bodies.push_back(&body);
}

void Physics2D::RemoveBody(Rigidbody2D& body) { std::erase(bodies, &body); }

Collider2D* Physics2D::find(uint64_t id) const {
    const auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second;
}

void Physics2D::FixedStep(Scene&, float dt) {
    for (Rigidbody2D* body : bodies) body->SyncFromTransform();
    for (Collider2D* collider : colliderList) collider->SyncFromTransform();
    world.Step(dt);
    for (Rigidbody2D* body : bodies) body->SyncToTransform();
    DeliverEvents();
}

void Physics2D::DeliverEvents() {
    if (delivering) return;
    delivering = true;
    // Handlers may end contacts (destroying, deactivating); those events join the queue and go out in this loop.
    while (world.HasEvents()) {
        for (const PhysicsContactEvent& event : world.TakeEvents()) deliver(event);
    }
    delivering = false;
}

void Physics2D::deliver(const PhysicsContactEvent& event) {
    Collider2D* a = find(event.shapeA);
    Collider2D* b = find(event.shapeB);
    if (!a || !b) return;
    // The lists stay put while handlers run: deliveries do not nest, and only the next one renews them.
    const Handlers& ha = handlersOf(*a);
    const Handlers& hb = handlersOf(*b);
    switch (event.kind) {
        case PhysicsContactKind::TriggerEnter:
            deliverTo(*a, ha.triggers, [b](ITriggerHandler2D& h) { h.OnTriggerEnter2D(*b); });
            deliverTo(*b, hb.triggers, [a](ITriggerHandler2D& h) { h.OnTriggerEnter2D(*a); });
            break;
        case PhysicsContactKind::TriggerExit:
            deliverTo(*a, ha.triggers, [b](ITriggerHandler2D& h) { h.OnTriggerExit2D(*b); });
            deliverTo(*b, hb.triggers, [a](ITriggerHandler2D& h) { h.OnTriggerExit2D(*a); });
            break;
        case PhysicsContactKind::CollisionEnter:
            deliverTo(*a, ha.collisions, [b](ICollisionHandler2D& h) { h.OnCollisionEnter2D(*b); });
            deliverTo(*b, hb.collisions, [a](ICollisionHandler2D& h) { h.OnCollisionEnter2D(*a); });
            break;
        case PhysicsContactKind::CollisionExit:
            deliverTo(*a, ha.collisions, [b](ICollisionHandler2D& h) { h.OnCollisionExit2D(*b); });
            deliverTo(*b, hb.collisions, [a](ICollisionHandler2D& h) { h.OnCollisionExit2D(*a); });
            break;
    }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask) const {
    std::vector<Collider2D*> found;
    for (uint64_t id : world.OverlapPoint(toPhysics(point), layerMask))
        if (Collider2D* c = find(id); c && !c->IsDestroyed()) found.push_back(c);
    std::stable_sort(found.begin(), found.end(), [](Collider2D* a, Collider2D* b) {
        return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
    return found;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                uint32_t layerMask) const {
    std::vector<RaycastHit2D> hits;
    for (const PhysicsRayHit& hit : world.RayCastAll(toPhysics(origin), toPhysics(direction), distance, layerMask))
        if (Collider2D* c = find(hit.shape); c && !c->IsDestroyed())
            hits.push_back({c, {hit.point.x, hit.point.y}, {hit.normal.x, hit.normal.y}, hit.distance});
    // Hits at the same distance (colliders holding the origin) come in the point query's order, by z.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetTransform().Position().z < b.collider->GetTransform().Position().z;
    });
    return hits;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 centre, Vector2 size, float angleDegrees,
                                                  uint32_t layerMask) const {
    std::vector<Collider2D*> found;
    for (uint64_t id : world.OverlapBox(toPhysics(centre), toPhysics(size), angleDegrees, layerMask))
        if (Collider2D* c = find(id); c && !c->IsDestroyed()) found.push_back(c);
    return found;
}

}  // namespace brindle
