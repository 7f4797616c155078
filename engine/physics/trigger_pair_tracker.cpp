#include "engine/physics/trigger_pair_tracker.hpp"

#include "engine/physics/physics_handles.hpp"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brindle {
namespace {

// Of two triggers the older one is the trigger side of the pair; of a trigger and a solid shape, the trigger.
bool isTriggerSide(const PhysicsWorld::Shape* trigger, const PhysicsWorld::Shape* other) {
    return !other->trigger || trigger->serial < other->serial;
}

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

bool TriggerPairTracker::isEnabledTrigger(const Shape* shape) { return shape->trigger && shape->body->b2->IsEnabled(); }

void TriggerPairTracker::Add(Shape* shape) {
    Entry entry;
    entry.shape = shape;
    entries.push_back(entry);
    byAge.push_back(shape);
}

void TriggerPairTracker::Remove(Shape* shape) {
    EndPairs(shape);
    // Entries keep the sweep's order, so that the next sort finds them nearly sorted.
    const auto it = std::find_if(entries.begin(), entries.end(), [shape](const Entry& e) { return e.shape == shape; });
    if (it != entries.end()) entries.erase(it);
    std::erase(byAge, shape);
}

void TriggerPairTracker::Renew(Shape* shape) {
    std::erase(byAge, shape);
    byAge.push_back(shape);
}

void TriggerPairTracker::see(Shape* trigger, Shape* other) {
    // A shape is in few pairs: the shorter of the two lists finds the pair.
    const std::vector<uint32_t>& list =
        trigger->pairSlots.size() <= other->pairSlots.size() ? trigger->pairSlots : other->pairSlots;
    for (uint32_t slot : list) {
        TriggerPair& pair = pairs[slot];
        if (pair.trigger == trigger && pair.other == other) {
            pair.seen = update;
            return;
        }
    }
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
                   ++made,
                   update};
    trigger->pairSlots.push_back(slot);
    other->pairSlots.push_back(slot);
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

void TriggerPairTracker::NoteStepStart() {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        auto* body = reinterpret_cast<PhysicsWorld::Body*>(b->GetUserData().pointer);
        // Resting bodies are left out of the solver: they do not move in the step. Free bodies are moved by the
        // world (asleep in Box2D).
        body->swept = body->free || (b->GetType() != b2_staticBody && b->IsEnabled() && b->IsAwake());
        if (body->swept) body->stepStart = b->GetPosition();
    }
}

void TriggerPairTracker::markFastTriggers() {
    ++update;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        const auto* body = reinterpret_cast<const PhysicsWorld::Body*>(b->GetUserData().pointer);
        const b2Vec2 travel = travelOf(*body);
        if (travel.x == 0.0f && travel.y == 0.0f) continue;
        for (Shape* shape : body->shapes) {
            if (!shape->trigger) continue;
            bounds(shape);
            const b2Vec2 extent = shape->upper - shape->lower;
            // Places one length apart or closer overlap each other: nothing in between can be missed.
            if (std::abs(travel.x) > extent.x || std::abs(travel.y) > extent.y) shape->fastUpdate = update;
        }
    }
}

void TriggerPairTracker::bounds(Shape* shape) {
    if (shape->boundsUpdate == update) return;
    shape->boundsUpdate = update;
    b2AABB box;
    shape->Geometry().ComputeAABB(&box, shape->body->b2->GetTransform(), 0);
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
        return sweptBoxesMeet(moving->polygon, start.p, travel, other->polygon, there.p);
    }
    b2ShapeCastInput cast;
    cast.proxyA.Set(&other->Geometry(), 0);
    cast.transformA = there;
    cast.proxyB.Set(&moving->Geometry(), 0);
    cast.transformB = start;
    cast.translationB = travel;
    b2ShapeCastOutput hit;
    return b2ShapeCast(&hit, &cast);
}

void TriggerPairTracker::sortEntries() {
    constexpr float FAR = std::numeric_limits<float>::infinity();
    for (Entry& e : entries) {
        Shape* shape = e.shape;
        const PhysicsWorld::Body* body = shape->body;
        const b2Body* b = body->b2;
        e.body = body;
        e.active = b->IsEnabled();
        if (!e.active) {
            e.lower = e.upper = b2Vec2(FAR, FAR);
            continue;
        }
        bounds(shape);
        b2Vec2 lower = shape->lower;
        b2Vec2 upper = shape->upper;
        const b2Vec2 travel = travelOf(*body);
        if (travel.x != 0.0f || travel.y != 0.0f) {
            lower = b2Min(lower, lower - travel);
            upper = b2Max(upper, upper - travel);
        }
        e.lower = lower;
        e.upper = upper;
        e.layer = shape->layer;
        e.layerMask = masks[shape->layer];
        e.trigger = shape->trigger;
        e.dynamic = b->GetType() == b2_dynamicBody;
    }
    // Insertion sort: from one update to the next the order barely changes.
    for (size_t i = 1; i < entries.size(); ++i) {
        if (!(entries[i].lower.x < entries[i - 1].lower.x)) continue;
        Entry moving = entries[i];
        size_t j = i;
        while (j > 0 && moving.lower.x < entries[j - 1].lower.x) {
            entries[j] = entries[j - 1];
            --j;
        }
        entries[j] = moving;
    }
}

void TriggerPairTracker::test(Shape* a, Shape* b) {
    Shape* trigger = a;
    Shape* other = b;
    if (!(a->trigger && isTriggerSide(a, b))) std::swap(trigger, other);
    bounds(trigger);
    bounds(other);
    bool touching =
        !boundsApart(trigger->lower, trigger->upper, other->lower, other->upper) && Overlaps(trigger, other);
    // A shape that a fast trigger swept past in the last step counts as touched for this update.
    if (!touching) {
        if (trigger->fastUpdate == update)
            touching = sweptPast(trigger, other);
        else if (other->fastUpdate == update)
            touching = sweptPast(other, trigger);
    }
    if (touching) see(trigger, other);
}

void TriggerPairTracker::Update() {
    markFastTriggers();
    sortEntries();
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& a = entries[i];
        if (!a.active) break;
        for (size_t j = i + 1; j < count; ++j) {
            const Entry& b = entries[j];
            // Sorted by lower x: the first entry beyond a's right edge ends a's run (inactive ones are far away).
            if (b.lower.x - a.upper.x > BOUNDS_MARGIN || !b.active) break;
            if (!(a.trigger || b.trigger) || !(a.dynamic || b.dynamic) || a.body == b.body) continue;
            if (b.lower.y - a.upper.y > BOUNDS_MARGIN || a.lower.y - b.upper.y > BOUNDS_MARGIN) continue;
            if (!((a.layerMask >> b.layer) & 1u)) continue;
            test(a.shape, b.shape);
        }
    }
    // Changes go out in the order of the pairs' slots; pairs that were not seen touching end.
    for (uint32_t slot = 0; slot < pairs.size(); ++slot) {
        TriggerPair& pair = pairs[slot];
        if (!pair.trigger) continue;
        if (pair.seen != update) {
            drop(slot);
            continue;
        }
        if (pair.touching) continue;
        pair.touching = true;
        events.push_back({PhysicsContactKind::TriggerEnter, pair.trigger->user, pair.other->user});
    }
}

bool TriggerPairTracker::Overlaps(const Shape* a, const Shape* b) {
    const b2Transform& xa = a->body->b2->GetTransform();
    const b2Transform& xb = b->body->b2->GetTransform();
    if (a->kind == PhysicsShapeKind::Box && b->kind == PhysicsShapeKind::Box && xa.q.s == 0.0f && xb.q.s == 0.0f &&
        xa.q.c > 0.0f && xb.q.c > 0.0f) {
        // Unturned boxes (made by SetAsBox without an angle: corner 0 lowest, corner 2 highest): the distance
        // between their cores against the sum of their skins.
        const b2PolygonShape& pa = a->polygon;
        const b2PolygonShape& pb = b->polygon;
        const b2Vec2 loA = xa.p + pa.m_vertices[0], hiA = xa.p + pa.m_vertices[2];
        const b2Vec2 loB = xb.p + pb.m_vertices[0], hiB = xb.p + pb.m_vertices[2];
        const float gx = std::max({0.0f, loB.x - hiA.x, loA.x - hiB.x});
        const float gy = std::max({0.0f, loB.y - hiA.y, loA.y - hiB.y});
        return std::sqrt(gx * gx + gy * gy) - (pa.m_radius + pb.m_radius) < 10.0f * b2_epsilon;
    }
    return b2TestOverlap(&a->Geometry(), 0, &b->Geometry(), 0, xa, xb);
}

}  // namespace brindle
