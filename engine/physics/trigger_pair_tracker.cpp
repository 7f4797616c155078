#include "engine/physics/trigger_pair_tracker.hpp"

#include "engine/physics/physics_handles.hpp"

#include <box2d/b2_distance.h>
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
    if (index.Find(trigger, other) != ShapePairIndex::NONE) return;
    uint32_t slot;
    if (freeSlots.empty()) {
        slot = static_cast<uint32_t>(pairs.size());
        pairs.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    pairs[slot] = {trigger,
                   other,
                   false,
                   static_cast<uint32_t>(trigger->pairSlots.size()),
                   static_cast<uint32_t>(other->pairSlots.size()),
                   ++made};
    trigger->pairSlots.push_back(slot);
    other->pairSlots.push_back(slot);
    index.Insert(trigger, other, slot);
}

void TriggerPairTracker::unlist(Shape* shape, uint32_t at) {
    const uint32_t last = shape->pairSlots.back();
    shape->pairSlots[at] = last;
    shape->pairSlots.pop_back();
    if (at == shape->pairSlots.size()) return;
    TriggerPair& moved = pairs[last];
    (moved.trigger == shape ? moved.triggerAt : moved.otherAt) = at;
}

void TriggerPairTracker::drop(uint32_t slot) {
    TriggerPair& pair = pairs[slot];
    if (pair.touching) events.push_back({PhysicsContactKind::TriggerExit, pair.trigger->user, pair.other->user});
    index.Erase(pair.trigger, pair.other);
    unlist(pair.trigger, pair.triggerAt);
    unlist(pair.other, pair.otherAt);
    pair = {};
    freeSlots.push_back(slot);
}

void TriggerPairTracker::EndPairs(Shape* shape) {
    // Newest first, whatever order the shape's list has come to.
    ending.assign(shape->pairSlots.begin(), shape->pairSlots.end());
    std::sort(ending.begin(), ending.end(), [this](uint32_t a, uint32_t b) { return pairs[a].made > pairs[b].made; });
    for (uint32_t slot : ending) drop(slot);
}

namespace {

bool unturned(const b2Transform& xf) { return xf.q.s == 0.0f && xf.q.c > 0.0f; }

// Bounds further apart than this on either axis cannot belong to shapes that the exact tests (overlap, shape cast)
// find touching: their own tolerances are a fraction of it.
constexpr float BOUNDS_MARGIN = 2.0f * b2_linearSlop;

bool boundsApart(b2Vec2 loA, b2Vec2 hiA, b2Vec2 loB, b2Vec2 hiB) {
    return loB.x - hiA.x > BOUNDS_MARGIN || loA.x - hiB.x > BOUNDS_MARGIN || loB.y - hiA.y > BOUNDS_MARGIN ||
           loA.y - hiB.y > BOUNDS_MARGIN;
}

// Whether an unturned box moved from `from` by `travel` meets an unturned box standing at `at` on the way: the
// moving box's centre runs along a segment that must cross the still box grown by the moving one's half size
// (and by both skins, as the overlap test counts them).
bool sweptBoxesMeet(const b2PolygonShape& moving, b2Vec2 from, b2Vec2 travel, const b2PolygonShape& still, b2Vec2 at) {
    const b2Vec2 half = 0.5f * (moving.m_vertices[2] - moving.m_vertices[0]);
    const b2Vec2 centre = from + 0.5f * (moving.m_vertices[0] + moving.m_vertices[2]);
    const float skin = moving.m_radius + still.m_radius + 10.0f * b2_epsilon;
    const b2Vec2 lo = at + still.m_vertices[0] - half - b2Vec2(skin, skin);
    const b2Vec2 hi = at + still.m_vertices[2] + half + b2Vec2(skin, skin);
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float p = axis == 0 ? centre.x : centre.y;
        const float d = axis == 0 ? travel.x : travel.y;
        const float l = axis == 0 ? lo.x : lo.y;
        const float h = axis == 0 ? hi.x : hi.y;
        if (d == 0.0f) {
            if (p < l || p > h) return false;
            continue;
        }
        float t0 = (l - p) / d, t1 = (h - p) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// How far the body moved in the last step (zero when it was teleported, switched or not moved by the solver).
b2Vec2 travelOf(const PhysicsWorld::Body& body) {
    return body.swept ? body.b2->GetPosition() - body.stepStart : b2Vec2(0.0f, 0.0f);
}

}  // namespace

void TriggerPairTracker::NoteStepStart() {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        auto* body = reinterpret_cast<PhysicsWorld::Body*>(b->GetUserData().pointer);
        // Resting bodies are left out of the solver: they do not move in the step.
        body->swept = b->GetType() != b2_staticBody && b->IsEnabled() && b->IsAwake();
        if (body->swept) body->stepStart = b->GetPosition();
    }
}

void TriggerPairTracker::markFastTriggers() {
    ++update;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        const auto* body = reinterpret_cast<const PhysicsWorld::Body*>(b->GetUserData().pointer);
        const b2Vec2 travel = travelOf(*body);
        if (travel.x == 0.0f && travel.y == 0.0f) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Shape* shape = reinterpret_cast<Shape*>(f->GetUserData().pointer);
            if (!shape->trigger) continue;
            b2AABB here;
            f->GetShape()->ComputeAABB(&here, b->GetTransform(), 0);
            const b2Vec2 extent = here.upperBound - here.lowerBound;
            // Places one length apart or closer overlap each other: nothing in between can be missed.
            if (std::abs(travel.x) > extent.x || std::abs(travel.y) > extent.y) shape->fastUpdate = update;
        }
    }
}

void TriggerPairTracker::bounds(Shape* shape) {
    if (shape->boundsUpdate == update) return;
    shape->boundsUpdate = update;
    b2AABB box;
    shape->fixture->GetShape()->ComputeAABB(&box, shape->body->b2->GetTransform(), 0);
    shape->lower = box.lowerBound;
    shape->upper = box.upperBound;
}

bool TriggerPairTracker::sweptPast(Shape* moving, Shape* other) {
    b2Body* mb = moving->body->b2;
    b2Body* ob = other->body->b2;
    // The other body's own move counts too: the sweep runs in its frame.
    const b2Vec2 travel = travelOf(*moving->body) - travelOf(*other->body);
    if (travel.x == 0.0f && travel.y == 0.0f) return false;
    // The bounds of the whole path (the shape moves without turning) against the other's.
    bounds(moving);
    bounds(other);
    const b2Vec2 pathLo(std::min(moving->lower.x, moving->lower.x - travel.x),
                        std::min(moving->lower.y, moving->lower.y - travel.y));
    const b2Vec2 pathHi(std::max(moving->upper.x, moving->upper.x - travel.x),
                        std::max(moving->upper.y, moving->upper.y - travel.y));
    if (boundsApart(pathLo, pathHi, other->lower, other->upper)) return false;
    const b2Transform& now = mb->GetTransform();
    const b2Transform start(now.p - travel, now.q);
    const b2Transform& there = ob->GetTransform();
    if (moving->kind == PhysicsShapeKind::Box && other->kind == PhysicsShapeKind::Box && unturned(now) &&
        unturned(there)) {
        return sweptBoxesMeet(*static_cast<const b2PolygonShape*>(moving->fixture->GetShape()), start.p, travel,
                              *static_cast<const b2PolygonShape*>(other->fixture->GetShape()), there.p);
    }
    b2ShapeCastInput cast;
    cast.proxyA.Set(other->fixture->GetShape(), 0);
    cast.transformA = there;
    cast.proxyB.Set(moving->fixture->GetShape(), 0);
    cast.transformB = start;
    cast.translationB = travel;
    b2ShapeCastOutput hit;
    return b2ShapeCast(&hit, &cast);
}

void TriggerPairTracker::Update() {
    markFastTriggers();
    const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
    for (uint32_t slot = 0; slot < pairs.size(); ++slot) {
        TriggerPair& pair = pairs[slot];
        if (!pair.trigger) continue;
        if (!meets(pair.trigger->layer, pair.other->layer)) {
            drop(slot);
            continue;
        }
        const bool near = broadPhase.TestOverlap(proxyOf(pair.trigger), proxyOf(pair.other));
        bool touching = false;
        if (near) {
            // Most kept pairs are near and apart (broad-phase bounds are fattened by the move): their bounds tell.
            bounds(pair.trigger);
            bounds(pair.other);
            touching = !boundsApart(pair.trigger->lower, pair.trigger->upper, pair.other->lower, pair.other->upper) &&
                       Overlaps(pair.trigger, pair.other);
        }
        // Box2D's broad phase bounds a moved body by its whole path, so a shape that a fast trigger swept past is
        // in a pair here (it may have parted from it since). It counts as touched for this update.
        if (!touching) {
            if (pair.trigger->fastUpdate == update)
                touching = sweptPast(pair.trigger, pair.other);
            else if (pair.other->fastUpdate == update)
                touching = sweptPast(pair.other, pair.trigger);
        }
        if (!touching && !near) {
            drop(slot);
            continue;
        }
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
