/*
 * Drives the physics world directly, without scenes or components, and checks events, movement and
 * queries by number. Bodies and shapes are made from definition structs; Step moves the world on,
 * TakeEvents hands over the contacts that began or ended and empties the queue, and queries return
 * the userData of the shapes they find. Calls that switch off or destroy a body or change a
 * shape's trigger flag queue the exits at once, whereas teleports, resizes and layer changes show
 * up with the next step. Angles are in degrees and times in seconds.
 */
#include "engine/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>

namespace brindle {
namespace {

constexpr float STEP = 0.02f;

struct PhysicsWorldTest : ::testing::Test {
    PhysicsWorld world;

    // Makes a body with one box and gives both the same id, by which events and queries are
    // checked. Gravity is off unless asked for, so a body stays where it is put. The shape is left
    // in lastShape until the next call overwrites it.
    PhysicsWorld::Body* box(PhysicsBodyType type, PhysicsVec2 at, PhysicsVec2 size, uint64_t id, bool trigger = false,
                            int layer = 0, float gravityScale = 0.0f) {
        PhysicsBodyDef def;
        def.type = type;
        def.position = at;
        def.gravityScale = gravityScale;
        def.userData = id;
        PhysicsWorld::Body* body = world.CreateBody(def);
        PhysicsShapeDef shape;
        shape.size = size;
        shape.trigger = trigger;
        shape.layer = layer;
        shape.userData = id;
        lastShape = world.CreateShape(body, shape);
        return body;
    }

    PhysicsWorld::Shape* lastShape = nullptr;

    // Steps until an event of the kind arrives; returns the step number, or -1 after maxSteps.
    int stepUntil(PhysicsContactKind kind, int maxSteps) {
        for (int i = 1; i <= maxSteps; ++i) {
            world.Step(STEP);
            // TakeEvents empties the queue, so events of other kinds met on the way are lost, as
            // is the rest of the batch once the wanted kind is found.
            for (const auto& e : world.TakeEvents())
                if (e.kind == kind) return i;
        }
        return -1;
    }
};

TEST_F(PhysicsWorldTest, WalkerThroughSensorEntersAndLeavesOnceAtItsEdges) {
    box(PhysicsBodyType::Static, {0, 0}, {100, 100}, 1, true);
    PhysicsWorld::Body* walker = box(PhysicsBodyType::Dynamic, {-200, 0}, {20, 20}, 2);
    world.SetVelocity(walker, {500, 0});

    std::vector<std::pair<int, PhysicsContactEvent>> seen;
    for (int i = 1; i <= 60; ++i) {
        world.Step(STEP);
        for (const auto& e : world.TakeEvents()) seen.push_back({i, e});
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].second.kind, PhysicsContactKind::TriggerEnter);
    EXPECT_EQ(seen[1].second.kind, PhysicsContactKind::TriggerExit);
    // The test doesn't rely on which of the two comes first as shapeA, so the ids are compared by
    // smaller and larger.
    EXPECT_EQ(std::min(seen[0].second.shapeA, seen[0].second.shapeB), 1u);
    EXPECT_EQ(std::max(seen[0].second.shapeA, seen[0].second.shapeB), 2u);
    // Edges meet at x = -50 after 140 units (step 14) and part at x = 50 after 260 units, which with Box2D's skin
    // of 2 units is step 27. Moved by its velocity, the walker's contacts are seen by the step after the move.
    EXPECT_EQ(seen[0].first, 15);
    EXPECT_EQ(seen[1].first, 28);
    // Gravity scale 0: the walker keeps its height and speed.
    EXPECT_FLOAT_EQ(world.GetPosition(walker).y, 0.0f);
    EXPECT_NEAR(world.GetVelocity(walker).x, 500.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, PairsThatPartAndComeBackBeginAgainAndTeleportsAreSeenByTheNextStep) {
    box(PhysicsBodyType::Static, {0, 0}, {100, 100}, 1, true);
    PhysicsWorld::Body* walker = box(PhysicsBodyType::Dynamic, {-200, 0}, {20, 20}, 2);
    // Through the sensor, far past it (its broad-phase bounds part from the sensor's) and back through it.
    world.SetVelocity(walker, {500, 0});
    std::vector<PhysicsContactKind> kinds;
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            world.Step(STEP);
            for (const auto& e : world.TakeEvents()) kinds.push_back(e.kind);
        }
    };
    // 60 steps of 10 units carry the walker from -200 to 400 and, with the velocity reversed, back
    // to -200: one enter and one exit each way.
    run(60);
    world.SetVelocity(walker, {-500, 0});
    run(60);
    EXPECT_EQ(kinds,
              (std::vector<PhysicsContactKind>{PhysicsContactKind::TriggerEnter, PhysicsContactKind::TriggerExit,
                                               PhysicsContactKind::TriggerEnter, PhysicsContactKind::TriggerExit}));

    world.SetVelocity(walker, {0, 0});
    // A teleport puts the walker straight inside without crossing the edge; the first step after
    // it has to report the enter.
    world.SetTransform(walker, {10, 10}, 0);
    EXPECT_EQ(stepUntil(PhysicsContactKind::TriggerEnter, 2), 1);
    world.SetTransform(walker, {900, 0}, 0);
    EXPECT_EQ(stepUntil(PhysicsContactKind::TriggerExit, 2), 1);
}

TEST_F(PhysicsWorldTest, TurnedAndRoundShapesMeetOnlyWhereTheyOverlap) {
    struct Case {
        const char* name;
        bool circle;
        float angle;
        PhysicsVec2 at;
        bool meet;
    };
    // Turned by 45 degrees, the square of side 100 reaches 70.7 along the axes and covers the
    // points with |x| + |y| up to 70.7. The walker at (60, 60) has its nearest corner at (55, 55),
    // which sums to 110: inside the bounds, outside the square. For the circle of radius 50, the
    // walker at (45, 45) comes no nearer than (40, 40), 56.6 from the centre.
    const Case cases[] = {
        {"turned square, inside its corner's bounds but off its edge", false, 45.0f, {60, 60}, false},
        {"turned square, inside", false, 45.0f, {30, 0}, true},
        {"square turned a half turn, inside", false, 180.0f, {40, 40}, true},
        {"circle, inside its bounds but off its rim", true, 0.0f, {45, 45}, false},
        {"circle, inside", true, 0.0f, {40, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        PhysicsBodyDef sensor;
        sensor.angle = c.angle;
        PhysicsShapeDef sensorShape;
        sensorShape.kind = c.circle ? PhysicsShapeKind::Circle : PhysicsShapeKind::Box;
        sensorShape.size = {100, 100};
        // Size and radius are both set; the kind decides which one counts.
        sensorShape.radius = 50;
        sensorShape.trigger = true;
        sensorShape.userData = 1;
        w.CreateShape(w.CreateBody(sensor), sensorShape);
        PhysicsBodyDef walker;
        walker.type = PhysicsBodyType::Dynamic;
        walker.gravityScale = 0;
        walker.position = c.at;
        PhysicsShapeDef walkerShape;
        walkerShape.size = {10, 10};
        walkerShape.userData = 2;
        w.CreateShape(w.CreateBody(walker), walkerShape);
        w.Step(STEP);
        EXPECT_EQ(w.TakeEvents().size(), c.meet ? 1u : 0u);
    }
}

TEST_F(PhysicsWorldTest, TwoTriggersMeetAsOnePairThatEndsAndBeginsWithItsBody) {
    box(PhysicsBodyType::Static, {0, 0}, {100, 100}, 1, true);
    PhysicsWorld::Body* arrow = box(PhysicsBodyType::Dynamic, {0, 0}, {30, 6}, 2, true);
    world.Step(STEP);
    auto events = world.TakeEvents();
    // One event for the pair, not one for each trigger.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PhysicsContactKind::TriggerEnter);

    // Switching off queues the exit without a step, whereas switching on again needs a step to
    // find the pair.
    world.SetBodyEnabled(arrow, false);
    events = world.TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PhysicsContactKind::TriggerExit);
    world.Step(STEP);
    EXPECT_TRUE(world.TakeEvents().empty());
    world.SetBodyEnabled(arrow, true);
    EXPECT_EQ(stepUntil(PhysicsContactKind::TriggerEnter, 2), 1);
    world.Step(STEP);
    EXPECT_TRUE(world.TakeEvents().empty());
}

TEST_F(PhysicsWorldTest, RemovingAToucherQueuesItsExitAtOnce) {
    struct Case {
        const char* name;
        void (*remove)(PhysicsWorld&, PhysicsWorld::Body*);
    };
    const Case cases[] = {
        {"destroy", [](PhysicsWorld& w, PhysicsWorld::Body* b) { w.DestroyBody(b); }},
        {"disable", [](PhysicsWorld& w, PhysicsWorld::Body* b) { w.SetBodyEnabled(b, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        PhysicsBodyDef sensor;
        sensor.userData = 1;
        PhysicsShapeDef sensorShape;
        sensorShape.size = {100, 100};
        sensorShape.trigger = true;
        sensorShape.userData = 1;
        PhysicsWorld::Body* s = w.CreateBody(sensor);
        w.CreateShape(s, sensorShape);
        PhysicsBodyDef walker;
        walker.type = PhysicsBodyType::Dynamic;
        walker.gravityScale = 0;
        PhysicsShapeDef walkerShape;
        walkerShape.size = {10, 10};
        walkerShape.userData = 2;
        PhysicsWorld::Body* b = w.CreateBody(walker);
        w.CreateShape(b, walkerShape);
        w.Step(STEP);
        ASSERT_EQ(w.TakeEvents().size(), 1u);

        c.remove(w, b);
        const auto events = w.TakeEvents();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, PhysicsContactKind::TriggerExit);
        // The exit was queued by the removal and must not come a second time from the step.
        w.Step(STEP);
        EXPECT_TRUE(w.TakeEvents().empty());
    }
}

TEST_F(PhysicsWorldTest, LayerMatrixDecidesWhichPairsMeet) {
    struct Case {
        int layerA, layerB;
        std::vector<std::pair<int, int>> ignored;
        bool meet;
    };
    // An ignored pair counts in both orders: {20, 3} also stops 3 against 20. It stops that pair
    // alone: with {31, 1} ignored, 31 still meets 0. Layer 31 would be the top bit of a 32-bit
    // mask.
    const Case cases[] = {
        {8, 8, {}, true},         {8, 8, {{8, 8}}, false},
        {8, 0, {{8, 8}}, true},   {3, 20, {{20, 3}}, false},  // symmetric
        {31, 0, {{31, 1}}, true}, {31, 31, {{31, 31}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layerA << " vs " << c.layerB);
        PhysicsWorld w;
        for (auto [a, b] : c.ignored) w.IgnoreLayerCollision(a, b, true);
        for (int id = 1; id <= 2; ++id) {
            PhysicsBodyDef def;
            def.type = PhysicsBodyType::Dynamic;
            def.gravityScale = 0;
            PhysicsShapeDef shape;
            shape.size = {20, 20};
            // The first shape is the trigger and the second is solid; both lie at the same default
            // position, so the layers alone decide whether an event comes.
            shape.trigger = id == 1;
            shape.layer = id == 1 ? c.layerA : c.layerB;
            shape.userData = static_cast<uint64_t>(id);
            w.CreateShape(w.CreateBody(def), shape);
        }
        w.Step(STEP);
        EXPECT_EQ(w.TakeEvents().size(), c.meet ? 1u : 0u);
        // Holds because in each case meet is false exactly when the pair itself is in the ignored
        // list.
        EXPECT_EQ(w.GetIgnoreLayerCollision(c.layerA, c.layerB), !c.meet);
    }
}

TEST_F(PhysicsWorldTest, IgnoringLayersWhileTouchingEndsAndRestoringBeginsAgain) {
    box(PhysicsBodyType::Static, {0, 0}, {100, 100}, 1, true, 8);
    box(PhysicsBodyType::Dynamic, {0, 0}, {10, 10}, 2, false, 8);
    world.Step(STEP);
    ASSERT_EQ(world.TakeEvents().size(), 1u);

    // Changing the matrix leaves the shapes where they are; the next step ends the contact, and
    // once the pair is allowed again the following step begins it anew.
    world.IgnoreLayerCollision(8, 8, true);
    EXPECT_EQ(stepUntil(PhysicsContactKind::TriggerExit, 2), 1);
    world.IgnoreLayerCollision(8, 8, false);
    EXPECT_EQ(stepUntil(PhysicsContactKind::TriggerEnter, 2), 1);
}

TEST_F(PhysicsWorldTest, SolidBodiesCollideAndPartAsCollisions) {
    box(PhysicsBodyType::Static, {0, -50}, {400, 20}, 1);
    PhysicsWorld::Body* falling = box(PhysicsBodyType::Dynamic, {0, 0}, {20, 20}, 2, false, 0, 1.0f);
    const int landed = stepUntil(PhysicsContactKind::CollisionEnter, 60);
    ASSERT_GT(landed, 0);
    // It rests on top of the ground (within Box2D's contact skin of a few units).
    for (int i = 0; i < 30; ++i) world.Step(STEP);
    // The ground's top is at -50 + 10 = -40 and the box has a half height of 10, so its centre
    // rests near -30.
    EXPECT_NEAR(world.GetPosition(falling).y, -30.0f, 3.0f);
    world.SetTransform(falling, {0, 100}, 0);
    EXPECT_EQ(stepUntil(PhysicsContactKind::CollisionExit, 2), 1);
}

TEST_F(PhysicsWorldTest, AStillBodyStillMeetsSolidShapesAndMovesWhenToldTo) {
    PhysicsWorld::Body* wall = box(PhysicsBodyType::Static, {0, 0}, {40, 40}, 1);
    PhysicsWorld::Body* walker = box(PhysicsBodyType::Dynamic, {300, 0}, {20, 20}, 2);  // gravity scale 0
    for (int i = 0; i < 5; ++i) world.Step(STEP);
    ASSERT_TRUE(world.TakeEvents().empty());

    // The walker then spans 15 to 35 and the wall ends at 20, an overlap of 5 units.
    world.SetTransform(walker, {25, 0}, 0);  // the walker walks into the wall
    EXPECT_EQ(stepUntil(PhysicsContactKind::CollisionEnter, 2), 1);
    world.SetTransform(walker, {300, 0}, 0);
    EXPECT_EQ(stepUntil(PhysicsContactKind::CollisionExit, 2), 1);
    for (int i = 0; i < 5; ++i) world.Step(STEP);
    // The wall spans 270 to 310, with the walker's centre near 300 inside it. This time the static
    // body is moved and the dynamic one stands still, and the contact must be found all the same.
    world.SetTransform(wall, {290, 0}, 0);  // the wall comes to the walker
    EXPECT_EQ(stepUntil(PhysicsContactKind::CollisionEnter, 2), 1);
    world.SetTransform(wall, {0, 0}, 0);
    EXPECT_EQ(stepUntil(PhysicsContactKind::CollisionExit, 2), 1);

    for (int i = 0; i < 5; ++i) world.Step(STEP);
    const float x = world.GetPosition(walker).x;  // the wall pushed it aside a little
    world.SetVelocity(walker, {100, 0});
    world.Step(STEP);
    // 100 units per second for 0.02 s is 2 units, from wherever the push left it.
    EXPECT_NEAR(world.GetPosition(walker).x, x + 2.0f, 1e-3f);
    // Brought to a stop and stepped once before gravity is turned on, so the new gravity scale has
    // to set a resting body in motion.
    world.SetVelocity(walker, {0, 0});
    world.Step(STEP);
    world.SetGravityScale(walker, 1.0f);
    for (int i = 0; i < 5; ++i) world.Step(STEP);
    EXPECT_LT(world.GetPosition(walker).y, -1.0f);
}

TEST_F(PhysicsWorldTest, ProjectileUnderGravityReachesItsAimPointAtTheComputedTime) {
    struct Case {
        PhysicsVec2 from, aim;
        float gravityScale;
    };
    const Case cases[] = {
        {{0, 200}, {400, 150}, 1.0f},
        {{0, 100}, {100, 60}, 2.0f},
        {{500, 100}, {-300, 160}, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aim.x << "," << c.aim.y);
        PhysicsWorld w;
        PhysicsBodyDef def;
        def.type = PhysicsBodyType::Dynamic;
        def.position = c.from;
        def.gravityScale = c.gravityScale;
        def.mass = 0.3f;
        PhysicsWorld::Body* shot = w.CreateBody(def);
        PhysicsShapeDef shape;
        shape.size = {8, 4};
        shape.trigger = true;
        w.CreateShape(shot, shape);

        const float g = w.Gravity().y * c.gravityScale;
        const float dx = c.aim.x - c.from.x;
        const float dy = c.aim.y - c.from.y;
        const float time = 1.2f * std::sqrt(2.0f * std::abs(dx / g));
        // Solved from dy = vy * T + g * T * T / 2. Any positive T gives a path through the aim
        // point; the factor 1.2 above only sets how long the flight takes.
        const PhysicsVec2 velocity{dx / time, (dy - g * time * time / 2.0f) / time};
        const float mass = w.GetMass(shot);
        // The mass comes from the definition, not from the 8 by 4 shape.
        EXPECT_FLOAT_EQ(mass, 0.3f);
        w.ApplyImpulse(shot, {velocity.x * mass, velocity.y * mass});

        // Within one step of the computed time the shot is within one step's travel of the aim point.
        const int steps = static_cast<int>(std::lround(time / STEP));
        float nearest = 1e9f, travel = 0.0f;
        for (int i = 1; i <= steps + 1; ++i) {
            w.Step(STEP);
            // Looks at the steps around the computed time: steps - 1, steps and steps + 1.
            if (i < steps - 1) continue;
            const PhysicsVec2 at = w.GetPosition(shot);
            nearest = std::min(nearest, std::hypot(at.x - c.aim.x, at.y - c.aim.y));
            travel = std::max(travel, std::hypot(w.GetVelocity(shot).x, w.GetVelocity(shot).y) * STEP);
        }
        EXPECT_LE(nearest, travel);
    }
}

TEST_F(PhysicsWorldTest, PointQueryFindsEveryShapeAtThePointOnTheMaskedLayers) {
    box(PhysicsBodyType::Static, {0, 0}, {100, 100}, 1, true, 0);
    box(PhysicsBodyType::Static, {30, 0}, {100, 100}, 2, false, 5);
    box(PhysicsBodyType::Dynamic, {300, 0}, {10, 10}, 3);
    auto sorted = [](std::vector<uint64_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // In x, shape 1 spans -50 to 50 and shape 2 spans -20 to 80, so both hold 10, while -45 lies
    // in the first alone.
    EXPECT_EQ(sorted(world.OverlapPoint({10, 10})), (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(world.OverlapPoint({-45, 0}), (std::vector<uint64_t>{1}));
    EXPECT_EQ(world.OverlapPoint({10, 10}, 1u << 5), (std::vector<uint64_t>{2}));
    EXPECT_TRUE(world.OverlapPoint({150, 0}).empty());
    EXPECT_EQ(world.OverlapPoint({300, 0}), (std::vector<uint64_t>{3}));
}

TEST_F(PhysicsWorldTest, RayReturnsEveryHitInOrderOfDistanceWithTheContainingShapeFirst) {
    box(PhysicsBodyType::Static, {0, 0}, {40, 40}, 1);
    // Shape 3 is made before shape 2 though it lies farther off, so a result in creation order
    // would fail. Shape 4 sits at y = 200, off the ray.
    box(PhysicsBodyType::Static, {300, 0}, {40, 40}, 3, true);
    box(PhysicsBodyType::Static, {150, 0}, {40, 40}, 2);
    box(PhysicsBodyType::Static, {150, 200}, {40, 40}, 4);
    const auto hits = world.RayCastAll({0, 0}, {1, 0}, 400);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].shape, 1u);
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].shape, 2u);
    // The near edge is at 150 - 20 = 130, and the normal points back towards the start.
    EXPECT_NEAR(hits[1].distance, 130.0f, 0.01f);
    EXPECT_NEAR(hits[1].point.x, 130.0f, 0.01f);
    EXPECT_NEAR(hits[1].normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hits[2].shape, 3u);
    EXPECT_NEAR(hits[2].distance, 280.0f, 0.01f);

    EXPECT_EQ(world.RayCastAll({0, 0}, {1, 0}, 200).size(), 2u);    // too short for the third
    // From -100 the first box begins 80 units on, within 95. Were the direction used unscaled, a
    // length of 5 * 95 = 475 would reach the other two as well.
    EXPECT_EQ(world.RayCastAll({-100, 0}, {5, 0}, 95).size(), 1u);  // direction need not be unit
    EXPECT_EQ(world.RayCastAll({0, 0}, {0, 0}, 100).size(), 1u);    // no direction: only the containing shape
    const auto masked = world.RayCastAll({0, 0}, {1, 0}, 400, ALL_PHYSICS_LAYERS & ~1u);
    EXPECT_TRUE(masked.empty());
}

TEST_F(PhysicsWorldTest, BoxOverlapFindsTouchedShapes) {
    box(PhysicsBodyType::Static, {0, 0}, {40, 40}, 1);
    box(PhysicsBodyType::Static, {100, 0}, {40, 40}, 2, true);
    auto sorted = [](std::vector<uint64_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // Sizes are full widths: 80 around x = 50 spans 10 to 90 and reaches both boxes, whose facing
    // edges are at 20 and 80; 40 spans 30 to 70 and fits between them.
    EXPECT_EQ(sorted(world.OverlapBox({50, 0}, {80, 10})), (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(world.OverlapBox({50, 0}, {40, 10}).size(), 0u);
    EXPECT_EQ(world.OverlapBox({50, 0}, {40, 10}, 90.0f).size(), 0u);
    // Turned by 90 degrees, the height of 100 lies along x and spans 0 to 100.
    EXPECT_EQ(world.OverlapBox({50, 0}, {10, 100}, 90.0f).size(), 2u);
}

// Triggers are tested by the queries themselves: where their body stands now, turned or round, never while the
// body is off.
TEST_F(PhysicsWorldTest, QueriesSeeTriggersWhereTheyStandAndNotWhileOff) {
    PhysicsWorld::Body* moved = box(PhysicsBodyType::Kinematic, {0, 0}, {20, 20}, 1, true);
    PhysicsBodyDef def;
    def.type = PhysicsBodyType::Static;
    def.position = {200, 0};
    def.angle = 45.0f;
    def.userData = 2;
    PhysicsShapeDef turned;
    turned.size = {20, 20};
    turned.trigger = true;
    turned.userData = 2;
    world.CreateShape(world.CreateBody(def), turned);
    // The same definition is used again, so this body still has userData 2 while its shape gets 3;
    // queries report the shape's.
    def.position = {400, 0};
    def.angle = 0.0f;
    PhysicsShapeDef round;
    round.kind = PhysicsShapeKind::Circle;
    round.radius = 10.0f;
    round.trigger = true;
    round.userData = 3;
    PhysicsWorld::Body* roundBody = world.CreateBody(def);
    world.CreateShape(roundBody, round);

    // Moved without a step: queries follow at once.
    world.SetTransform(moved, {-100, 0}, 0.0f);
    EXPECT_TRUE(world.OverlapPoint({0, 0}).empty());
    EXPECT_EQ(world.OverlapPoint({-100, 0}), (std::vector<uint64_t>{1}));
    // The turned square reaches 14.1 along the axes; the circle's corner region is outside it.
    EXPECT_EQ(world.OverlapPoint({213, 0}), (std::vector<uint64_t>{2}));
    // The point is (9, 9) from the centre, 12.7 away and so beyond the radius of 10, though inside
    // the circle's bounds.
    EXPECT_TRUE(world.OverlapPoint({409, 9}).empty());
    const auto hits = world.RayCastAll({-200, 0}, {1, 0}, 700);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].shape, 1u);
    // The square now spans -110 to -90, so a ray from -200 meets it after 90.
    EXPECT_NEAR(hits[0].distance, 90.0f, 0.05f);
    EXPECT_EQ(hits[1].shape, 2u);
    EXPECT_NEAR(hits[1].distance, 400.0f - 14.14f, 0.05f);
    EXPECT_EQ(hits[2].shape, 3u);
    EXPECT_NEAR(hits[2].point.x, 390.0f, 0.05f);
    EXPECT_NEAR(hits[2].normal.x, -1.0f, 1e-4f);
    // Spans 200 to 400 in x, so shape 1 at -100 is out of reach.
    EXPECT_EQ(world.OverlapBox({300, 0}, {200, 4}).size(), 2u);

    world.SetBodyEnabled(roundBody, false);
    EXPECT_TRUE(world.OverlapPoint({400, 0}).empty());
    EXPECT_EQ(world.RayCastAll({-200, 0}, {1, 0}, 700).size(), 2u);
    EXPECT_EQ(world.OverlapBox({300, 0}, {200, 4}).size(), 1u);
    world.SetBodyEnabled(roundBody, true);
    EXPECT_EQ(world.OverlapPoint({400, 0}), (std::vector<uint64_t>{3}));
}

// A body with only triggers is moved by the world itself, outside Box2D's solver: it must fly exactly as the same
// body with a solid shape, which Box2D moves, through impulses, gravity changes, teleports, switching off and on
// and a spell as kinematic.
TEST(PhysicsWorldFreeBodyTest, ABodyWithOnlyTriggersFliesExactlyAsBox2DMovesIt) {
    // One body in a world of its own. Two of these, alike but for the trigger flag, are given the
    // same calls and can't influence each other.
    struct Flyer {
        PhysicsWorld world;
        PhysicsWorld::Body* body = nullptr;
        explicit Flyer(bool trigger) {
            PhysicsBodyDef def;
            def.type = PhysicsBodyType::Dynamic;
            def.position = {10, 300};
            def.mass = 0.7f;
            def.fixedRotation = true;
            body = world.CreateBody(def);
            PhysicsShapeDef shape;
            shape.size = {12, 2};
            shape.offset = {3, 1};
            shape.trigger = trigger;
            world.CreateShape(body, shape);
        }
    };
    Flyer free(true), solved(false);
    // Applied one after another to the same two bodies, so each change starts from the state the
    // earlier ones left, and their order matters: switching on undoes the switching off before it,
    // and the return to dynamic ends the spell as kinematic.
    const std::function<void(PhysicsWorld&, PhysicsWorld::Body*)> changes[] = {
        [](PhysicsWorld& w, PhysicsWorld::Body* b) {
            w.ApplyImpulse(b, {300, 250});
        },
        [](PhysicsWorld& w, PhysicsWorld::Body* b) { w.SetGravityScale(b, 0.5f); },
        [](PhysicsWorld& w, PhysicsWorld::Body* b) {
            w.SetTransform(b, {40, 500}, 30.0f);
        },
        [](PhysicsWorld& w, PhysicsWorld::Body* b) { w.SetBodyEnabled(b, false); },
        [](PhysicsWorld& w, PhysicsWorld::Body* b) { w.SetBodyEnabled(b, true); },
        [](PhysicsWorld& w, PhysicsWorld::Body* b) { w.SetBodyType(b, PhysicsBodyType::Kinematic); },
        [](PhysicsWorld& w, PhysicsWorld::Body* b) { w.SetBodyType(b, PhysicsBodyType::Dynamic); },
        // Past the solver's largest move per step.
        [](PhysicsWorld& w, PhysicsWorld::Body* b) {
            // About 10296 units per second, or 206 units in one step of 0.02 s.
            w.SetVelocity(b, {-5000, 9000});
        },
        [](PhysicsWorld& w, PhysicsWorld::Body* b) { w.SetMass(b, 3.0f); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE("after change " + std::to_string(i));
        changes[i](free.world, free.body);
        changes[i](solved.world, solved.body);
        // Several steps follow each change, so that a small difference has time to grow and show.
        // The comparison has no tolerance: a change in the order of floating-point operations on
        // one side can be enough to break it.
        for (int step = 0; step < 7; ++step) {
            free.world.Step(STEP);
            solved.world.Step(STEP);
            // Exactly: the same arithmetic in the same order.
            ASSERT_EQ(free.world.GetPosition(free.body).x, solved.world.GetPosition(solved.body).x);
            ASSERT_EQ(free.world.GetPosition(free.body).y, solved.world.GetPosition(solved.body).y);
            ASSERT_EQ(free.world.GetVelocity(free.body).x, solved.world.GetVelocity(solved.body).x);
            ASSERT_EQ(free.world.GetVelocity(free.body).y, solved.world.GetVelocity(solved.body).y);
            ASSERT_EQ(free.world.GetAngle(free.body), solved.world.GetAngle(solved.body));
        }
    }
}

// Triggers that hold one point come newest first: the game takes the first selectable one under a tap, and a
// button switched on over an older target gets the tap.
TEST_F(PhysicsWorldTest, QueriesListTheTriggerSwitchedOnLastFirst) {
    PhysicsWorld::Body* older = box(PhysicsBodyType::Static, {0, 0}, {100, 100}, 1, true);
    box(PhysicsBodyType::Static, {10, 0}, {40, 40}, 2, true);
    // Shape 2 was made last and so comes first; switching shape 1 off and on then makes it the
    // newest.
    EXPECT_EQ(world.OverlapPoint({0, 0}), (std::vector<uint64_t>{2, 1}));
    world.SetBodyEnabled(older, false);
    world.SetBodyEnabled(older, true);
    EXPECT_EQ(world.OverlapPoint({0, 0}), (std::vector<uint64_t>{1, 2}));
    // The ray starts inside both, so both hits have distance 0 and the newest trigger comes first
    // there too.
    const auto hits = world.RayCastAll({0, 0}, {0, 1}, 1);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].shape, 1u);
    EXPECT_EQ(world.OverlapBox({0, 0}, {2, 2}), (std::vector<uint64_t>{1, 2}));
}

TEST_F(PhysicsWorldTest, ResizingABoxKeepsAnOverlapAndFindsNewOnes) {
    box(PhysicsBodyType::Static, {0, 0}, {40, 40}, 1, true);
    // Kept here because the next call to box overwrites lastShape.
    PhysicsWorld::Shape* shape = lastShape;
    box(PhysicsBodyType::Dynamic, {60, 0}, {10, 10}, 2);
    world.Step(STEP);
    ASSERT_TRUE(world.TakeEvents().empty());

    // The right edge goes from 20 to 70 and passes the walker's left edge at 55.
    world.SetBoxGeometry(shape, {140, 40}, {0, 0});
    EXPECT_EQ(stepUntil(PhysicsContactKind::TriggerEnter, 2), 1);
    // Centre 5 plus half width 60 puts the edge at 65, still past 55, so neither an exit nor a new
    // enter may come.
    world.SetBoxGeometry(shape, {120, 40}, {5, 0});  // still overlapping
    for (int i = 0; i < 3; ++i) world.Step(STEP);
    EXPECT_TRUE(world.TakeEvents().empty());
    world.SetBoxGeometry(shape, {40, 40}, {0, 0});
    EXPECT_EQ(stepUntil(PhysicsContactKind::TriggerExit, 2), 1);
}

TEST_F(PhysicsWorldTest, SwitchingTriggerOnATouchingShapeEndsAsWhatItBegan) {
    box(PhysicsBodyType::Static, {0, 0}, {100, 100}, 1);
    PhysicsBodyDef def;
    def.type = PhysicsBodyType::Dynamic;
    def.gravityScale = 0;
    PhysicsShapeDef s;
    s.size = {10, 10};
    s.trigger = true;
    s.userData = 2;
    PhysicsWorld::Shape* shape = world.CreateShape(world.CreateBody(def), s);
    world.Step(STEP);
    ASSERT_EQ(world.TakeEvents().at(0).kind, PhysicsContactKind::TriggerEnter);
    // The exit is queued by the call itself and carries the kind the contact began with, although
    // the shape is solid by then.
    world.SetTrigger(shape, false);
    const auto ended = world.TakeEvents();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].kind, PhysicsContactKind::TriggerExit);
    EXPECT_FALSE(world.IsTrigger(shape));
}

TEST_F(PhysicsWorldTest, BodyTypeSwitchKeepsTheSetMass) {
    // With a size of 300 by 300, a mass worked out from the area would be far from 1; the default
    // of 1 must hold after the switch to dynamic.
    PhysicsWorld::Body* body = box(PhysicsBodyType::Kinematic, {0, 0}, {300, 300}, 1);
    world.SetBodyType(body, PhysicsBodyType::Dynamic);
    EXPECT_FLOAT_EQ(world.GetMass(body), 1.0f);
    world.SetMass(body, 4.0f);
    // Starting from rest, 400 / 4 gives 100 units per second.
    world.ApplyImpulse(body, {400, 0});
    EXPECT_NEAR(world.GetVelocity(body).x, 100.0f, 1e-3f);
    // A round trip through kinematic must bring back the mass of 4 that was set, rather than one
    // worked out from the shape.
    world.SetBodyType(body, PhysicsBodyType::Kinematic);
    world.SetVelocity(body, {0, 0});
    world.SetBodyType(body, PhysicsBodyType::Dynamic);
    EXPECT_FLOAT_EQ(world.GetMass(body), 4.0f);
}

}  // namespace
}  // namespace brindle
