#pragma once

#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape_pair_index.hpp"

#include <array>
#include <cstdint>
#include <vector>

class b2World;

namespace brindle {

/// The trigger pairs of a PhysicsWorld. Box2D handles the solid contacts only: it would keep a contact for every
/// pair of nearby bounds and run its exact distance test on each of them at every step, which for fast triggers
/// (projectiles) among crowds is most of a step. Box2D's broad phase still finds the nearby pairs (the world offers
/// each new one here from its contact filter); the tracker keeps them while their broad-phase bounds overlap and
/// tests them itself, unturned boxes by their extents. Enters and exits go to the world's event queue.
///
/// A trigger that the last step moved further than its own length (a 700 units/s bullet a few units long) is also
/// tested along the path it took: the shapes it swept past count as touched in that update, so it never passes a
/// thin target unseen (and the pair ends in the next update once it is past). Moves by teleport (SetTransform to
/// another place) are not swept.
///
/// Box2D offers a pair again each time one of its shapes leaves its broad-phase bounds, so a fast trigger in a crowd
/// is offered its pairs at every step: finding a kept pair, dropping one and testing one that does not touch take
/// constant time (an index of the pairs, each pair's places in its shapes' lists, bounds tested before the exact
/// tests), and a steady number of pairs allocates nothing.
///
/// World-internal: it reads the world's records of shapes and bodies (which must outlive their pairs: the world
/// ends a shape's pairs before it lets the shape go), its layer masks and its Box2D world. Main thread only.
class TriggerPairTracker {
public:
    using Shape = PhysicsWorld::Shape;

    TriggerPairTracker(b2World& world, const std::array<uint32_t, PHYSICS_LAYER_COUNT>& masks,
                       std::vector<PhysicsContactEvent>& events)
        : world(world), masks(masks), events(events) {}

    /// A new nearby pair of shapes of different bodies, at least one a trigger, on layers that meet. Kept (once)
    /// until their broad-phase bounds part.
    void Offer(Shape* a, Shape* b);
    /// Ends every pair of the shape now, queuing the exits of those that touch.
    void EndPairs(Shape* shape);
    /// Brings the pairs up to date with where the bodies stand: pairs whose broad-phase bounds parted or whose
    /// layers no longer meet are dropped (Box2D offers them again when they come near again), the others are tested
    /// and their changes queued.
    void Update();

    /// Notes where every moving body starts the coming solver step, for the sweeps of the next Update.
    void NoteStepStart();

    /// Whether two shapes overlap, within the skin that Box2D gives its polygons, as b2TestOverlap decides.
    static bool Overlaps(const Shape* a, const Shape* b);

    /// Pairs kept now.
    size_t PairCount() const { return index.Size(); }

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
    };

    bool meets(int layerA, int layerB) const { return (masks[layerA] >> layerB) & 1u; }
    void keep(Shape* trigger, Shape* other);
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
    ShapePairIndex index;
    uint64_t made = 0;
    // EndPairs' order of the pairs it ends (kept to avoid an allocation per call).
    std::vector<uint32_t> ending;
    // Counts the updates; a shape is fast in the update its fastUpdate names.
    uint64_t update = 0;
};

}  // namespace brindle
