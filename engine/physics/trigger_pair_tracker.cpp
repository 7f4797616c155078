#include "engine/physics/trigger_pair_tracker.hpp"

#include "engine/physics/physics_handles.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <type_traits>

namespace brindle {
namespace {

// Of two triggers the older one is the trigger side of the pair; of a trigger and a solid shape, the trigger.
bool isTriggerSide(const PhysicsWorld::Shape* trigger, const PhysicsWorld::Shape* other) {
    return !other->trigger || trigger->serial < other->serial;
}

// The broad-phase proxy of a shape's (only) child. b2Fixture::GetAABB hands out the first member of the child's
// b2FixtureProxy record, which by the standard-layout rules also points to the record itself.
int proxyOf(const PhysicsWorld::Shape* shape) {
    static_assert(std::is_standard_layout_v<b2FixtureProxy> && offsetof(b2FixtureProxy, aabb) == 0);
    return reinterpret_cast<const b2FixtureProxy*>(&shape->fixture->GetAABB(0))->proxyId;
}

}  // namespace

void TriggerPairTracker::Offer(Shape* a, Shape* b) {
    if (a->trigger && isTriggerSide(a, b))
        keep(a, b);
    else
        keep(b, a);
}

void TriggerPairTracker::keep(Shape* trigger, Shape* other) {
    const Shape* fewer = trigger->pairSlots.size() <= other->pairSlots.size() ? trigger : other;
    for (uint32_t slot : fewer->pairSlots)
        if (pairs[slot].trigger == trigger && pairs[slot].other == other) return;
    uint32_t slot;
    if (freeSlots.empty()) {
        slot = static_cast<uint32_t>(pairs.size());
        pairs.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    pairs[slot] = {trigger, other, false};
    trigger->pairSlots.push_back(slot);
    other->pairSlots.push_back(slot);
}

void TriggerPairTracker::drop(uint32_t slot) {
    TriggerPair& pair = pairs[slot];
    if (pair.touching) events.push_back({PhysicsContactKind::TriggerExit, pair.trigger->user, pair.other->user});
    std::erase(pair.trigger->pairSlots, slot);
    std::erase(pair.other->pairSlots, slot);
    pair = {};
    freeSlots.push_back(slot);
}

void TriggerPairTracker::EndPairs(Shape* shape) {
    while (!shape->pairSlots.empty()) drop(shape->pairSlots.back());
}

void TriggerPairTracker::Update() {
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    for (uint32_t slot = 0; slot < pairs.size(); ++slot) {
        TriggerPair& pair = pairs[slot];
        if (!pair.trigger) continue;
        if (!meets(pair.trigger->layer, pair.other->layer) ||
            !broadPhase.TestOverlap(proxyOf(pair.trigger), proxyOf(pair.other))) {
            drop(slot);
            continue;
        }
        const bool touching = Overlaps(pair.trigger, pair.other);
        if (touching == pair.touching) continue;
        pair.touching = touching;
        events.push_back({touching ? PhysicsContactKind::TriggerEnter : PhysicsContactKind::TriggerExit,
                          pair.trigger->user, pair.other->user});
    }
}

bool TriggerPairTracker::Overlaps(const Shape* a, const Shape* b) {
    const b2Transform& xa = a->body->b2->GetTransform();
    const b2Transform& xb = b->body->b2->GetTransform();
    const b2Shape* sa = a->fixture->GetShape();
    const b2Shape* sb = b->fixture->GetShape();
    if (a->kind == PhysicsShapeKind::Box && b->kind == PhysicsShapeKind::Box && xa.q.s == 0.0f && xb.q.s == 0.0f &&
        xa.q.c > 0.0f && xb.q.c > 0.0f) {
        // Unturned boxes (made by SetAsBox without an angle: corner 0 lowest, corner 2 highest): the distance
        // between their cores against the sum of their skins.
        const auto* pa = static_cast<const b2PolygonShape*>(sa);
        const auto* pb = static_cast<const b2PolygonShape*>(sb);
        const b2Vec2 loA = xa.p + pa->m_vertices[0], hiA = xa.p + pa->m_vertices[2];
        const b2Vec2 loB = xb.p + pb->m_vertices[0], hiB = xb.p + pb->m_vertices[2];
        const float gx = std::max({0.0f, loB.x - hiA.x, loA.x - hiB.x});
        const float gy = std::max({0.0f, loB.y - hiA.y, loA.y - hiB.y});
        return std::sqrt(gx * gx + gy * gy) - (pa->m_radius + pb->m_radius) < 10.0f * b2_epsilon;
    }
    return b2TestOverlap(sa, 0, sb, 0, xa, xb);
}

}  // namespace brindle
