#pragma once

#include "engine/physics/physics_world.hpp"

#include <box2d/b2_math.h>

#include <array>
#include <cstdint>
#include <vector>

class b2World;

namespace brindle {

/// The trigger pairs of a PhysicsWorld. Box2D handles the solid contacts only and never sees a trigger: it would keep
/// a broad-phase proxy for each, move it in its tree and pair it again with everything near at each move, which for
/// fast triggers (projectiles) among crowds is most of a step. The tracker holds every shape of the world, solid or
/// trigger, and at each update sorts their bounds along x (nearly sorted from the update before) and sweeps them: two
/// shapes of different bodies, at least one a trigger and one on a dynamic body, on layers that meet and with bounds
/// that meet are tested exactly (unturned boxes by their extents). A pair is kept while its shapes touch; enters and
/// exits go to the world's event queue in the order of the pairs' slots.
///
/// A trigger that the last step moved further than its own length (a 700 units/s bullet a few units long) is also
/// tested along the path it took: the shapes it swept past count as touched in that update, so it never passes a
/// thin target unseen (and the pair ends in the next update once it is past). Moves by teleport (SetTransform to
/// another place) are not swept. Bodies that moved in the last step enter the sweep with the bounds of their whole
/// path, so that the sweep offers every pair such a test may find.
///
/// World-internal: it reads the world's records of shapes and bodies (a shape is added when it enters the world and
/// removed before the world lets it go), its layer masks and its Box2D world. Main thread only.
class TriggerPairTracker {
public:
    using Shape = PhysicsWorld::Shape;

    TriggerPairTracker(b2World& world, const std::array<uint32_t, PHYSICS_LAYER_COUNT>& masks,
                       std::vector<PhysicsContactEvent>& events)
        : world(world), masks(masks), events(events) {}

    /// A shape entered the world (solid or trigger); it takes part from the next Update on.
    void Add(Shape* shape);
    /// The shape leaves the world: its pairs end (exits queued) and it is forgotten.
    void Remove(Shape* shape);
    /// The shape's body was switched on again: for the queries it is the newest shape.
    void Renew(Shape* shape);
    /// Ends every pair of the shape now, queuing the exits of those that touch.
    void EndPairs(Shape* shape);
    /// Brings the pairs up to date with where the bodies stand: pairs that no longer touch (or whose layers no
    /// longer meet, or that lost their dynamic body) end, pairs that touch now begin.
    void Update();

    /// Notes where every moving body starts the coming solver step, for the sweeps of the next Update.
    void NoteStepStart();

    /// Whether two shapes overlap, within the skin that Box2D gives its polygons, as b2TestOverlap decides.
    static bool Overlaps(const Shape* a, const Shape* b);

    /// Calls visit(shape) for each trigger of an enabled body, newest in the world first (a shape enters the world
    /// anew each time it is switched on): queries that find several at one place list the last switched on first.
    template <typename Visit>
    void VisitTriggers(Visit&& visit) const {
        for (auto it = byAge.rbegin(); it != byAge.rend(); ++it)
            if (isEnabledTrigger(*it)) visit(*it);
    }

    /// Pairs kept now (pairs that touch).
    size_t PairCount() const { return pairs.size() - freeSlots.size(); }

private:
    struct TriggerPair {
        Shape* trigger = nullptr;  // none: a free slot
        Shape* other = nullptr;
        bool touching = false;
        // The pair's places in trigger->pairSlots and other->pairSlots.
        uint32_t triggerAt = 0;
        uint32_t otherAt = 0;
        // When the pair was made: the exits of a shape's pairs that end together go out newest first.
        uint64_t made = 0;
        // The last update that found the shapes touching.
        uint64_t seen = 0;
    };

    // One shape in the sweep, with what the sweep tests read copied in (refreshed at each update).
    struct Entry {
        Shape* shape = nullptr;
        const PhysicsWorld::Body* body = nullptr;
        // Bounds of the shape, or of its path over the last step (metres); lower.x orders the sweep.
        b2Vec2 lower{0.0f, 0.0f};
        b2Vec2 upper{0.0f, 0.0f};
        uint32_t layerMask = 0;
        int layer = 0;
        bool active = false;
        bool trigger = false;
        bool dynamic = false;
    };

    static bool isEnabledTrigger(const Shape* shape);
    bool meets(int layerA, int layerB) const { return (masks[layerA] >> layerB) & 1u; }
    // Refreshes the entries and sorts them by their lower x (inactive ones last).
    void sortEntries();
    // Tests a pair that the sweep found near and marks it seen when it touches.
    void test(Shape* a, Shape* b);
    void see(Shape* trigger, Shape* other);
    // Marks the triggers that the last step moved further than their own length (Shape::fastUpdate).
    void markFastTriggers();
    // Whether `moving` (a fast trigger) met `other` on the path of the last step.
    bool sweptPast(Shape* moving, Shape* other);
    // The bounds of a shape where it stands in this update (computed once per update).
    void bounds(Shape* shape);
    void drop(uint32_t slot);
    // Takes the entry at `at` out of the shape's list, moving the last one into its place.
    void unlist(Shape* shape, uint32_t at);

    b2World& world;
    const std::array<uint32_t, PHYSICS_LAYER_COUNT>& masks;
    std::vector<PhysicsContactEvent>& events;
    std::vector<TriggerPair> pairs;
    std::vector<uint32_t> freeSlots;
    std::vector<Entry> entries;
    // Every shape in the world, oldest first.
    std::vector<Shape*> byAge;
    uint64_t made = 0;
    // EndPairs' order of the pairs it ends (kept to avoid an allocation per call).
    std::vector<uint32_t> ending;
    // Counts the updates; a shape is fast in the update its fastUpdate names.
    uint64_t update = 0;
};

}  // namespace brindle
