#include "engine/physics/trigger_pair_tracker.hpp"

#include "engine/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace brindle {
namespace {

constexpr float STEP = 0.02f;
constexpr uint64_t BULLET = 1;
constexpr uint64_t TARGET = 2;

// The tracker works inside a world; these cases drive it through the world's steps.
class TriggerPairTrackerTest : public ::testing::Test {
protected:
    PhysicsWorld::Body* box(PhysicsBodyType type, PhysicsVec2 at, PhysicsVec2 size, uint64_t id, bool trigger,
                            int layer = 0) {
        PhysicsBodyDef def;
        def.type = type;
        def.position = at;
        def.gravityScale = 0.0f;
        def.userData = id;
        PhysicsWorld::Body* body = world->CreateBody(def);
        PhysicsShapeDef shape;
        shape.size = size;
        shape.trigger = trigger;
        shape.layer = layer;
        shape.userData = id;
        world->CreateShape(body, shape);
        return body;
    }

    // Steps and writes down each event as "step enter|exit".
    std::vector<std::string> run(int steps, const std::function<void()>& beforeEachStep = {}) {
        std::vector<std::string> seen;
        for (int i = 1; i <= steps; ++i) {
            if (beforeEachStep) beforeEachStep();
            world->Step(STEP);
            for (const PhysicsContactEvent& e : world->TakeEvents()) {
                const char* kind = e.kind == PhysicsContactKind::TriggerEnter  ? "enter"
                                   : e.kind == PhysicsContactKind::TriggerExit ? "exit"
                                                                               : "other";
                seen.push_back(std::to_string(i) + " " + kind);
            }
        }
        return seen;
    }

    std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>();
};

// A 2-wide bullet at 700 units/s moves 14 units per step: from x = 98 to 112 in the eighth, right over a 1-wide
// box at x = 105 that it never overlaps at a step. The ninth step sees it along its path; the tenth sees it past.
TEST_F(TriggerPairTrackerTest, AFastTriggerIsTestedAlongItsPathAndNeverPassesAThinShapeUnseen) {
    struct Case {
        const char* name;
        bool targetIsTrigger;
        PhysicsBodyType targetType;
        PhysicsVec2 velocity;
        PhysicsVec2 targetAt;
    };
    const float diagonal = 700.0f / std::sqrt(2.0f);
    const Case cases[] = {
        {"solid still box", false, PhysicsBodyType::Static, {700, 0}, {105, 0}},
        {"trigger box", true, PhysicsBodyType::Static, {700, 0}, {105, 0}},
        {"walker", false, PhysicsBodyType::Dynamic, {700, 0}, {105, 0}},
        {"flying to the lower left", false, PhysicsBodyType::Static, {-diagonal, -diagonal}, {-75, -75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = std::make_unique<PhysicsWorld>();
        PhysicsWorld::Body* bullet = box(PhysicsBodyType::Dynamic, {0, 0}, {2, 2}, BULLET, true);
        box(c.targetType, c.targetAt, {1, 1}, TARGET, c.targetIsTrigger);
        world->SetVelocity(bullet, c.velocity);
        EXPECT_EQ(run(20), (std::vector<std::string>{"9 enter", "10 exit"}));
    }
}

// Events with the other shape's id: "enter 3".
std::vector<std::string> named(std::vector<PhysicsContactEvent> events, uint64_t self) {
    std::vector<std::string> out;
    for (const PhysicsContactEvent& e : events) {
        const uint64_t other = e.shapeA == self ? e.shapeB : e.shapeA;
        out.push_back(std::string(e.kind == PhysicsContactKind::TriggerEnter ? "enter " : "exit ") +
                      std::to_string(other));
    }
    return out;
}

// A fast trigger through a row of targets is offered its pairs again at every step; each target still sees one
// enter and one exit, in the order the bullet passes them, and no pair is left behind.
TEST_F(TriggerPairTrackerTest, AFastTriggerThroughACrowdEntersAndLeavesEachTargetOnce) {
    PhysicsWorld::Body* bullet = box(PhysicsBodyType::Dynamic, {0, 0}, {12, 2}, BULLET, true);
    std::vector<std::string> expected;
    for (uint64_t i = 0; i < 10; ++i) {
        const uint64_t id = 10 + i;
        box(PhysicsBodyType::Static, {60.0f + 60.0f * static_cast<float>(i), 0}, {10, 10}, id, i % 2 == 0);
        expected.push_back("enter " + std::to_string(id));
        expected.push_back("exit " + std::to_string(id));
    }
    world->SetVelocity(bullet, {700, 0});
    std::vector<PhysicsContactEvent> events;
    for (int i = 0; i < 50; ++i) {
        world->Step(STEP);
        for (const PhysicsContactEvent& e : world->TakeEvents()) events.push_back(e);
    }
    EXPECT_EQ(named(events, BULLET), expected);
}

// A shape that goes ends its pairs newest first, also after pairs in the middle of its list have ended.
TEST_F(TriggerPairTrackerTest, ExitsOfAShapeThatGoesComeNewestFirst) {
    PhysicsWorld::Body* bullet = box(PhysicsBodyType::Dynamic, {0, 0}, {40, 40}, BULLET, true);
    std::vector<PhysicsWorld::Body*> targets;
    for (uint64_t id = 11; id <= 14; ++id) {
        targets.push_back(box(PhysicsBodyType::Static, {0, 0}, {4, 4}, id, false));
        run(1);
    }
    world->DestroyBody(targets[1]);
    EXPECT_EQ(named(world->TakeEvents(), BULLET), (std::vector<std::string>{"exit 12"}));
    run(1);
    world->DestroyBody(bullet);
    EXPECT_EQ(named(world->TakeEvents(), BULLET), (std::vector<std::string>{"exit 14", "exit 13", "exit 11"}));
    EXPECT_TRUE(run(2).empty());
}

TEST_F(TriggerPairTrackerTest, TeleportsAndIgnoredLayersAreNotSwept) {
    PhysicsWorld::Body* bullet = box(PhysicsBodyType::Dynamic, {0, 0}, {2, 2}, BULLET, true, 3);
    box(PhysicsBodyType::Static, {105, 0}, {1, 40}, TARGET, false, 4);
    // Put from one side of the box to the other (a pooled bullet handed out again): no path between.
    run(1);
    world->SetTransform(bullet, {200, 0}, 0);
    EXPECT_TRUE(run(3).empty());

    world->SetTransform(bullet, {0, 0}, 0);
    world->SetVelocity(bullet, {700, 0});
    world->IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(run(20).empty());
}

TEST_F(TriggerPairTrackerTest, TurningTheBulletToItsFlightKeepsItsPath) {
    PhysicsWorld::Body* bullet = box(PhysicsBodyType::Dynamic, {0, 0}, {2, 2}, BULLET, true);
    box(PhysicsBodyType::Static, {105, 0}, {1, 40}, TARGET, false);
    world->SetVelocity(bullet, {700, 0});
    // The game turns its projectiles each frame; the turn is written to the body where it stands.
    float angle = 0.0f;
    const auto seen = run(20, [&] {
        angle += 1.0f;
        world->SetTransform(bullet, world->GetPosition(bullet), angle);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"9 enter", "10 exit"}));
}

// A crowd of triggers and solid shapes on every kind of body, moving by velocity and by teleports, switched off and
// on and moved between layers: after each step the pairs that the events say touch are exactly those that a test of
// every pair of shapes finds touching where they stood when the step began (different bodies, a trigger, a dynamic
// body, layers that meet).
TEST(TriggerPairTrackerCrowdTest, KeepsExactlyThePairsThatTouch) {
    PhysicsWorld world;
    world.IgnoreLayerCollision(1, 2);
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    struct Thing {
        PhysicsWorld::Body* body;
        PhysicsWorld::Shape* shape;
        PhysicsBodyType type;
        bool enabled = true;
    };
    std::vector<Thing> things;
    const PhysicsBodyType types[] = {PhysicsBodyType::Dynamic, PhysicsBodyType::Kinematic, PhysicsBodyType::Static};
    for (uint64_t id = 1; id <= 80; ++id) {
        PhysicsBodyDef def;
        def.type = types[id % 3];
        def.position = {uniform(0, 400), uniform(0, 200)};
        def.angle = id % 7 == 0 ? uniform(0, 90) : 0.0f;
        def.gravityScale = 0.0f;
        def.userData = id;
        PhysicsWorld::Body* body = world.CreateBody(def);
        PhysicsShapeDef shape;
        shape.kind = id % 5 == 0 ? PhysicsShapeKind::Circle : PhysicsShapeKind::Box;
        shape.size = {uniform(12, 40), uniform(12, 40)};
        shape.radius = uniform(6, 20);
        shape.offset = {uniform(-5, 5), uniform(-5, 5)};
        // Solid shapes only where the solver leaves them where they are put (no dynamic solids pushing apart).
        shape.trigger = def.type == PhysicsBodyType::Dynamic || id % 4 != 0;
        shape.layer = static_cast<int>(id % 4);
        shape.userData = id;
        things.push_back({body, world.CreateShape(body, shape), def.type});
        // Slow enough that no step takes a shape past its own length: touching is overlapping where they stand.
        if (def.type != PhysicsBodyType::Static) world.SetVelocity(body, {uniform(-300, 300), uniform(-300, 300)});
    }
    std::set<std::pair<uint64_t, uint64_t>> touching;
    auto key = [](uint64_t a, uint64_t b) { return std::make_pair(std::min(a, b), std::max(a, b)); };
    auto take = [&](int step) {
        for (const PhysicsContactEvent& e : world.TakeEvents()) {
            ASSERT_NE(e.kind, PhysicsContactKind::CollisionEnter) << "step " << step;
            if (e.kind == PhysicsContactKind::CollisionExit) continue;
            const auto pair = key(e.shapeA, e.shapeB);
            if (e.kind == PhysicsContactKind::TriggerEnter)
                ASSERT_TRUE(touching.insert(pair).second) << "second enter of " << pair.first << "-" << pair.second;
            else
                ASSERT_EQ(touching.erase(pair), 1u) << "exit without enter " << pair.first << "-" << pair.second;
        }
    };
    for (int step = 1; step <= 150; ++step) {
        for (Thing& t : things) {
            const uint64_t id = world.ShapeUserData(t.shape);
            if (t.type == PhysicsBodyType::Kinematic && id % 2 == 0) {
                const PhysicsVec2 p = world.GetPosition(t.body);
                world.SetTransform(t.body, {p.x + uniform(-4, 4), p.y + uniform(-4, 4)}, world.GetAngle(t.body));
            }
            // Keep the crowd on the field.
            const PhysicsVec2 p = world.GetPosition(t.body);
            const PhysicsVec2 v = world.GetVelocity(t.body);
            if ((p.x < 0 && v.x < 0) || (p.x > 400 && v.x > 0)) world.SetVelocity(t.body, {-v.x, v.y});
            if ((p.y < 0 && v.y < 0) || (p.y > 200 && v.y > 0)) world.SetVelocity(t.body, {v.x, -v.y});
        }
        if (step % 10 == 0) {
            Thing& t = things[static_cast<size_t>(step / 10) % things.size()];
            t.enabled = !t.enabled;
            world.SetBodyEnabled(t.body, t.enabled);
            world.SetLayer(things[static_cast<size_t>(step) % things.size()].shape, step % 4);
            take(step);
        }
        std::set<std::pair<uint64_t, uint64_t>> expected;
        for (size_t i = 0; i < things.size(); ++i)
            for (size_t j = i + 1; j < things.size(); ++j) {
                const Thing& a = things[i];
                const Thing& b = things[j];
                if (!a.enabled || !b.enabled) continue;
                if (!world.IsTrigger(a.shape) && !world.IsTrigger(b.shape)) continue;
                if (a.type != PhysicsBodyType::Dynamic && b.type != PhysicsBodyType::Dynamic) continue;
                if (world.GetIgnoreLayerCollision(world.GetLayer(a.shape), world.GetLayer(b.shape))) continue;
                if (TriggerPairTracker::Overlaps(a.shape, b.shape))
                    expected.insert(key(world.ShapeUserData(a.shape), world.ShapeUserData(b.shape)));
            }
        // A step brings the pairs up to date with where the bodies stand when it begins.
        world.Step(STEP);
        take(step);
        ASSERT_EQ(touching, expected) << "step " << step;
    }
    EXPECT_FALSE(touching.empty());
}

}  // namespace
}  // namespace brindle
