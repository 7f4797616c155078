/*
 * Runs small scenes through the physics system and checks what components hear, where objects end
 * up and what queries return. The fixture owns a scene and a physics system hooked to it; its
 * helpers build a static sensor or a gravity-free walker, both with a Listener that turns
 * callbacks into lines of text. A typical test places objects, calls Scene::Tick with FRAME and
 * compares those lines in order. New contacts show up after a tick, while switching an object or
 * collider off reports the exit at once. The physics system is removed from its scene before it is
 * destroyed.
 */
#include "engine/physics/physics_2d.hpp"

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/i_collision_handler_2d.hpp"
#include "engine/physics/i_trigger_handler_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace brindle {
namespace {

constexpr float FRAME = 0.02f;  // one fixed step per frame

// Writes what it hears as "enter Name" / "exit Name" (a trailing " (destroyed)" when the other is gone).
class Listener final : public Component, public ITriggerHandler2D, public ICollisionHandler2D {
public:
    void OnTriggerEnter2D(Collider2D& other) override { note("enter", other); }
    void OnTriggerExit2D(Collider2D& other) override { note("exit", other); }
    void OnCollisionEnter2D(Collider2D& other) override { note("hit", other); }
    void OnCollisionExit2D(Collider2D& other) override { note("part", other); }

    std::vector<std::string> heard;
    // Runs for trigger enters alone and lets a test change the scene from inside a delivery. Left
    // empty, it is skipped.
    std::function<void(Collider2D&)> onEnter;

private:
    void note(const char* what, Collider2D& other) {
        std::string line = std::string(what) + " " + other.GetGameObject().Name();
        if (other.GetGameObject().IsDestroyed()) line += " (destroyed)";
        heard.push_back(line);
        // Called last, when the line is already stored, since the callback may destroy or
        // deactivate the other object. Solid contacts are noted as "hit" and don't get here.
        if (onEnter && std::string(what) == "enter") onEnter(other);
    }
};

// Walks its object to the right in the physics step, as battle characters do.
class Stepper final : public Component {
public:
    float speed = 500.0f;

protected:
    void FixedUpdate() override {
        Transform& t = GetTransform();
        t.SetPosition(t.Position() + Vector3(speed * GetScene().GetTime().DeltaTime(), 0.0f, 0.0f));
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    // Builds a trigger box without a Rigidbody2D, so it acts as a static shape and meets dynamic
    // bodies but not kinematic ones. The position is the centre: a size of 100 at the origin spans
    // -50 to 50.
    GameObject& sensor(std::string name, Vector2 at, Vector2 size) {
        GameObject& go = scene.CreateGameObject(std::move(name));
        go.GetTransform().SetPosition(at);
        auto& box = go.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(true);
        go.AddComponent<Listener>();
        return go;
    }

    // Builds a 20 by 20 solid box on a dynamic body with gravity switched off, so it stays put
    // unless given a velocity or pushed. With byTransform the body's velocity is left at zero and
    // a Stepper moves the transform instead, using velocity.x alone.
    GameObject& walker(std::string name, Vector2 at, Vector2 velocity, bool byTransform = false) {
        GameObject& go = scene.CreateGameObject(std::move(name));
        go.GetTransform().SetPosition(at);
        auto& body = go.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0.0f);
        body.SetVelocity(byTransform ? Vector2() : velocity);
        go.AddComponent<BoxCollider2D>().SetSize({20.0f, 20.0f});
        go.AddComponent<Listener>();
        if (byTransform) go.AddComponent<Stepper>().speed = velocity.x;
        return go;
    }

    // Dereferences the component without a check, so the object must come from sensor or walker or
    // have been given a Listener by hand.
    static Listener& heard(GameObject& go) { return *go.GetComponent<Listener>(); }

    // Ticks until the listener has heard n lines; returns the frame, or -1.
    int tickUntil(GameObject& go, size_t n, int maxFrames) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            scene.Tick(FRAME);
            if (heard(go).heard.size() >= n) return frame;
        }
        return -1;
    }

    // The body of the destructor runs before the members go, so physics is unhooked from the scene
    // while both still exist.
    ~Physics2DTest() override { scene.RemoveSystem(physics); }

    Scene scene;
    Physics2D physics{scene};
};

// The sector keeps the collider's default box, which by these numbers is 100 wide. The walker
// starts at -200 with a half width of 10: after 14 steps its centre is at -60 and its right edge
// at -50, the sector's left edge. After 26 steps it is at 60 and the edges part, but the skin
// delays the exit to step 27. Moved by velocity, both are seen one step later, at 15 and 28.
TEST_F(Physics2DTest, WalkersEnterAndLeaveASensorAtItsEdges) {
    struct Case {
        const char* name;
        bool byTransform;
        int enterFrame, exitFrame;
    };
    // 500 units per second is 10 per step; edges meet after 140 units and part after 260 (plus Box2D's skin of 2).
    // A body walked in the physics step is seen where it stands in that step; one moved by its velocity in the
    // step after.
    for (const Case c : {Case{"by velocity", false, 15, 28}, Case{"walked in the physics step", true, 14, 27}}) {
        SCOPED_TRACE(c.name);
        Scene local;
        Physics2D localPhysics(local);
        // Declared after the scene and the physics system, so it is destroyed before them, also
        // when an ASSERT below leaves the test early.
        struct Unhook {
            Scene& s;
            Physics2D& p;
            ~Unhook() { s.RemoveSystem(p); }
        } unhook{local, localPhysics};
        GameObject& s = local.CreateGameObject("Sector");
        s.AddComponent<BoxCollider2D>().SetTrigger(true);
        Listener& sectorHeard = s.AddComponent<Listener>();
        GameObject& w = local.CreateGameObject("Orc");
        w.GetTransform().SetPosition(Vector2(-200.0f, 0.0f));
        auto& body = w.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0.0f);
        w.AddComponent<BoxCollider2D>().SetSize({20.0f, 20.0f});
        Listener& walkerHeard = w.AddComponent<Listener>();
        if (c.byTransform)
            w.AddComponent<Stepper>().speed = 500.0f;
        else
            body.SetVelocity({500.0f, 0.0f});

        int enterFrame = -1, exitFrame = -1;
        for (int frame = 1; frame <= 40; ++frame) {
            local.Tick(FRAME);
            if (enterFrame < 0 && !sectorHeard.heard.empty()) enterFrame = frame;
            if (exitFrame < 0 && sectorHeard.heard.size() == 2) exitFrame = frame;
        }
        ASSERT_EQ(sectorHeard.heard, (std::vector<std::string>{"enter Orc", "exit Orc"}));
        EXPECT_EQ(walkerHeard.heard, (std::vector<std::string>{"enter Sector", "exit Sector"}));
        EXPECT_EQ(enterFrame, c.enterFrame);
        EXPECT_EQ(exitFrame, c.exitFrame);
        EXPECT_NEAR(w.GetTransform().Position().x, 200.0f, 0.01f);  // 40 steps of 10 units
        EXPECT_EQ(w.GetTransform().Position().y, 0.0f);
    }
}

TEST_F(Physics2DTest, DestroyingOrDeactivatingAnObjectInsideSendsTheExitToTheOtherSide) {
    GameObject& s = sensor("Sector", {0, 0}, {100, 100});
    GameObject& a = walker("Destroyed", {0, 0}, {});
    GameObject& b = walker("Hidden", {30, 0}, {});
    scene.Tick(FRAME);
    // One enter for each walker. They stand 30 apart with half widths of 10, so they don't touch
    // each other and each hears the sector alone.
    ASSERT_EQ(heard(s).heard.size(), 2u);
    heard(s).heard.clear();

    b.SetActive(false);  // at once, outside any step
    EXPECT_EQ(heard(s).heard, std::vector<std::string>{"exit Hidden"});
    EXPECT_TRUE(heard(b).heard.size() == 1);  // the hidden object hears nothing more than its enter

    a.Destroy();
    scene.Tick(FRAME);  // the exit follows at the end of the frame of the destruction
    EXPECT_EQ(heard(s).heard, (std::vector<std::string>{"exit Hidden", "exit Destroyed (destroyed)"}));

    b.SetActive(true);
    scene.Tick(FRAME);
    EXPECT_EQ(heard(s).heard.back(), "enter Hidden");
    EXPECT_EQ(heard(b).heard.back(), "enter Sector");

    // Disabling the collider alone ends the contact too.
    b.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(heard(s).heard.back(), "exit Hidden");
    EXPECT_EQ(heard(b).heard.back(), "exit Sector");  // its object is still active: it hears the exit
}

TEST_F(Physics2DTest, AHandlerThatDestroysAndDeactivatesDuringDeliveryIsSafe) {
    GameObject& s = sensor("Sector", {0, 0}, {100, 100});
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 4; ++i) crowd.push_back(&walker("W" + std::to_string(i), {i * 5.0f, 0}, {}));
    // The first enter wipes out the whole crowd: one destroyed, one deactivated, the rest destroyed too.
    heard(s).onEnter = [&](Collider2D&) {
        if (!crowd.empty()) {
            crowd[1]->SetActive(false);
            for (GameObject* go : crowd)
                if (go != crowd[1]) go->Destroy();
            // Emptying the list makes the callback do its work once; later enters find it empty
            // and touch no pointer to a destroyed object.
            crowd.clear();
        }
    };
    scene.Tick(FRAME);
    scene.Tick(FRAME);
    int enters = 0, exits = 0;
    for (const std::string& line : heard(s).heard) (line.rfind("enter", 0) == 0 ? enters : exits) += 1;
    // The exact number is left open: what must hold is that enters and exits balance, however many
    // enters were delivered before the crowd was gone.
    EXPECT_EQ(enters, exits) << testing::PrintToString(heard(s).heard);
    EXPECT_EQ(scene.ObjectCount(), 2u);  // the sector and the deactivated walker
}

TEST_F(Physics2DTest, LayerMatrixSeparatesObjectLayersAndFollowsLayerChanges) {
    physics.IgnoreLayerCollision(8, 8, true);
    GameObject& s = sensor("Sector", {0, 0}, {100, 100});
    s.SetLayer(8);
    GameObject& same = walker("Same", {0, 0}, {});
    same.SetLayer(8);
    GameObject& other = walker("Other", {0, 0}, {});
    scene.Tick(FRAME);
    // Same shares layer 8 with the sector and that pair is ignored; Other is on the default layer
    // 0, which still meets 8.
    EXPECT_EQ(heard(s).heard, std::vector<std::string>{"enter Other"});
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(8, 8));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(8, 0));

    // Moving Other onto layer 8 while it is inside must end its contact, and moving Same off it
    // must begin one, though the test moves neither object. Two ticks leave room for the change to
    // be picked up.
    other.SetLayer(8);
    scene.Tick(FRAME);
    scene.Tick(FRAME);
    EXPECT_EQ(heard(s).heard.back(), "exit Other");
    same.SetLayer(3);
    scene.Tick(FRAME);
    scene.Tick(FRAME);
    EXPECT_EQ(heard(s).heard.back(), "enter Same");
}

TEST_F(Physics2DTest, ProjectileLaunchedByImpulseReachesItsAimPointAtTheComputedTime) {
    GameObject& shot = scene.CreateGameObject("Arrow");
    const Vector2 from{100.0f, 200.0f}, aim{-500.0f, 150.0f};
    shot.GetTransform().SetPosition(from);
    auto& body = shot.AddComponent<Rigidbody2D>();
    body.SetGravityScale(1.5f);
    body.SetMass(0.2f);
    auto& box = shot.AddComponent<BoxCollider2D>();
    box.SetSize({30, 6});
    box.SetTrigger(true);

    // A parabola through the aim point: T = (Amplitude / 150) * sqrt(2 |dx / g|) with an amplitude of 200.
    const float g = physics.Gravity().y * body.GravityScale();
    const Vector2 d = aim - from;
    const float time = (200.0f / 150.0f) * std::sqrt(2.0f * std::abs(d.x / g));
    // From dy = vy * T + g * T * T / 2, solved for vy; nothing accelerates the shot along x, so vx
    // is dx / T.
    const Vector2 velocity{d.x / time, (d.y - g * time * time / 2.0f) / time};
    // An impulse changes velocity by impulse / mass, so multiplying by the mass of 0.2 gives the
    // wanted velocity from rest.
    body.AddImpulse(velocity * body.Mass());
    EXPECT_NEAR(body.Velocity().x, velocity.x, 1e-3f);

    const int steps = static_cast<int>(std::lround(time / FRAME));
    float nearest = 1e9f, travel = 0.0f;
    for (int i = 1; i <= steps + 1; ++i) {
        scene.Tick(FRAME);
        if (i < steps - 1) continue;
        nearest = std::min(nearest, Vector2::Distance(shot.GetTransform().Position().XY(), aim));
        travel = std::max(travel, body.Velocity().Magnitude() * FRAME);
    }
    // The arrival may fall between two steps, so the shot can miss the point by up to one step's
    // travel; that is the tolerance.
    EXPECT_LE(nearest, travel);
    // Compared without tolerance: after a tick the transform must hold the very position the body
    // has.
    EXPECT_EQ(body.Position(), shot.GetTransform().Position().XY());
}

TEST_F(Physics2DTest, PointRayAndBoxQueriesSeeEnabledCollidersOfLiveObjects) {
    GameObject& far = sensor("Far", {0, 0}, {100, 100});
    // Depth is set by hand, since sensor places things in x and y. Queries list lower z first, so
    // Near at -1 precedes Far at 5.
    far.GetTransform().SetPosition(Vector3(0, 0, 5));
    GameObject& near = scene.CreateGameObject("Near");
    near.GetTransform().SetPosition(Vector3(20, 0, -1));
    near.AddComponent<CircleCollider2D>().SetRadius(30);
    GameObject& right = sensor("Right", {200, 0}, {40, 40});
    GameObject& hidden = sensor("Hidden", {0, 0}, {10, 10});
    // This box covers the origin, so the ray query below would return a fourth hit if disabled
    // colliders counted.
    hidden.GetComponent<BoxCollider2D>()->SetEnabled(false);
    scene.Tick(FRAME);

    auto names = [](const std::vector<Collider2D*>& list) {
        std::vector<std::string> out;
        for (Collider2D* c : list) out.push_back(c->GetGameObject().Name());
        return out;
    };
    EXPECT_EQ(names(physics.OverlapPointAll({10, 0})), (std::vector<std::string>{"Near", "Far"}));  // by z
    EXPECT_EQ(names(physics.OverlapPointAll({-40, 40})), std::vector<std::string>{"Far"});
    EXPECT_EQ(names(physics.OverlapPointAll({10, 0}, 1u << 4)), std::vector<std::string>{});

    const auto hits = physics.RaycastAll({0, 0}, {1, 0}, 400);
    ASSERT_EQ(hits.size(), 3u);
    // The origin lies in both: distance 0, then ordered by z as the point query.
    EXPECT_EQ(hits[0].collider->GetGameObject().Name(), "Near");
    EXPECT_EQ(hits[1].collider->GetGameObject().Name(), "Far");
    EXPECT_EQ(hits[1].distance, 0.0f);
    EXPECT_EQ(hits[2].collider->GetGameObject().Name(), "Right");
    EXPECT_NEAR(hits[2].distance, 180.0f, 0.01f);
    EXPECT_NEAR(hits[2].point.x, 180.0f, 0.01f);

    // The second argument is the full size: the box spans x from 120 to 180 and just reaches
    // Right's left edge.
    EXPECT_EQ(names(physics.OverlapBoxAll({150, 0}, {60, 10})), std::vector<std::string>{"Right"});

    right.Destroy();  // gone for queries at once
    EXPECT_EQ(physics.RaycastAll({0, 0}, {1, 0}, 400).size(), 2u);
}

TEST_F(Physics2DTest, ABoxThatGrowsMeetsNewCollidersAndBoundsFollowIt) {
    GameObject& s = sensor("Sector", {0, 0}, {40, 40});
    walker("Orc", {60, 0}, {});
    scene.Tick(FRAME);
    ASSERT_TRUE(heard(s).heard.empty());
    auto& box = *s.GetComponent<BoxCollider2D>();
    // The right edge goes from 20 to 70, past Orc's left edge at 50.
    box.SetSize({140, 40});
    scene.Tick(FRAME);
    EXPECT_EQ(heard(s).heard, std::vector<std::string>{"enter Orc"});
    // The right edge drops back to -20 + 70 = 50, exactly where Orc begins, and the change must
    // not read as an exit and a new enter.
    box.SetOffset({-20, 0});  // still overlapping: nothing new
    scene.Tick(FRAME);
    EXPECT_EQ(heard(s).heard.size(), 1u);
    const Rect bounds = box.Bounds();
    EXPECT_FLOAT_EQ(bounds.x, -90.0f);
    EXPECT_FLOAT_EQ(bounds.width, 140.0f);
    EXPECT_FLOAT_EQ(bounds.y, -20.0f);

    // Half scale shrinks offset and width alike: the centre is at -10, the half width 35 and the
    // right edge at 25, clear of Orc at 50.
    s.GetTransform().SetLocalScale({0.5f, 1.0f, 1.0f});  // world scale applies to the shape
    scene.Tick(FRAME);
    EXPECT_EQ(heard(s).heard.back(), "exit Orc");
    EXPECT_FLOAT_EQ(box.Bounds().width, 70.0f);
}

TEST_F(Physics2DTest, BodyTypeGravityAndVelocityChangeAtRunTime) {
    GameObject& go = scene.CreateGameObject("Stone");
    auto& body = go.AddComponent<Rigidbody2D>();
    go.AddComponent<CircleCollider2D>().SetRadius(5);
    for (int i = 0; i < 10; ++i) scene.Tick(FRAME);
    EXPECT_LT(go.GetTransform().Position().y, -10.0f);  // falls under gravity

    body.SetBodyType(RigidbodyType2D::Kinematic);
    // Sets y to zero as well, which clears the falling speed gained above.
    body.SetVelocity({100.0f, 0.0f});
    const float y = go.GetTransform().Position().y;
    for (int i = 0; i < 10; ++i) scene.Tick(FRAME);
    EXPECT_FLOAT_EQ(go.GetTransform().Position().y, y);  // kinematic: no gravity
    EXPECT_NEAR(go.GetTransform().Position().x, 20.0f, 0.01f);

    body.SetBodyType(RigidbodyType2D::Static);
    EXPECT_EQ(body.Velocity(), Vector2());
    body.SetPosition({300.0f, 40.0f});
    EXPECT_EQ(go.GetTransform().Position().XY(), Vector2(300.0f, 40.0f));

    scene.GetTime().SetTimeScale(0.0f);  // no physics step while time stands still
    // Dynamic again with gravity in force, the body would fall if a step ran; at time scale 0 the
    // ticks leave it in place.
    body.SetBodyType(RigidbodyType2D::Dynamic);
    for (int i = 0; i < 10; ++i) scene.Tick(FRAME);
    EXPECT_EQ(go.GetTransform().Position().XY(), Vector2(300.0f, 40.0f));
}

TEST_F(Physics2DTest, ABodyThatStopsBeingDynamicLeavesStaticTriggersAndStaysWithDynamicOnes) {
    GameObject& sector = sensor("Sector", {0, 0}, {100, 100});
    GameObject& orc = walker("Orc", {0, 0}, {});
    GameObject& arrow = walker("Arrow", {5, 0}, {});
    orc.SetLayer(3);  // the arrow's solid box would push the orc; as a trigger it only overlaps
    arrow.GetComponent<BoxCollider2D>()->SetTrigger(true);
    scene.Tick(FRAME);
    ASSERT_EQ(heard(sector).heard.size(), 2u);
    heard(orc).heard.clear();

    // Changing the type ends the body's contacts, and the next steps look for pairs afresh. The
    // orc is dynamic and meets the kinematic arrow again; the sector is static and does not, so
    // its last line stays the exit.
    arrow.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);  // stuck in the orc
    EXPECT_EQ(heard(sector).heard.back(), "exit Arrow");                         // at once
    EXPECT_EQ(heard(orc).heard, std::vector<std::string>{"exit Arrow"});
    scene.Tick(FRAME);
    scene.Tick(FRAME);
    EXPECT_EQ(heard(sector).heard.back(), "exit Arrow");  // kinematic and static never meet
    EXPECT_EQ(heard(orc).heard, (std::vector<std::string>{"exit Arrow", "enter Arrow"}));
}

TEST_F(Physics2DTest, SolidBodiesReportCollisions) {
    GameObject& ground = scene.CreateGameObject("Ground");
    ground.GetTransform().SetPosition(Vector2(0.0f, -100.0f));
    ground.AddComponent<BoxCollider2D>().SetSize({1000.0f, 20.0f});
    ground.AddComponent<Listener>();
    GameObject& rock = scene.CreateGameObject("Rock");
    rock.AddComponent<Rigidbody2D>();
    rock.AddComponent<BoxCollider2D>().SetSize({20.0f, 20.0f});
    ASSERT_GT(tickUntil(ground, 1, 100), 0);
    EXPECT_EQ(heard(ground).heard, std::vector<std::string>{"hit Rock"});
    // The ground's top is at -100 + 10 = -90, so a rock with a half height of 10 rests with its
    // centre near -80. The margin of 3 allows for Box2D's contact skin.
    EXPECT_NEAR(rock.GetTransform().Position().y, -80.0f, 3.0f);
}

TEST(Physics2DWithoutWorldTest, CollidersAndBodiesOfAScenesWithoutPhysicsAreInert) {
    Scene scene;
    GameObject& go = scene.CreateGameObject("Loose");
    auto& body = go.AddComponent<Rigidbody2D>();
    auto& box = go.AddComponent<BoxCollider2D>();
    body.SetVelocity({5.0f, 0.0f});
    // A velocity set without a world is kept as given, while the impulse has no effect: the speed
    // stays 5.
    body.AddImpulse({5.0f, 0.0f});
    scene.Tick(FRAME);
    EXPECT_FALSE(box.IsInWorld());
    EXPECT_EQ(Physics2D::Of(scene), nullptr);
    EXPECT_EQ(body.Velocity(), Vector2(5.0f, 0.0f));
}

TEST(Physics2DLifetimeTest, PhysicsMayGoBeforeItsScene) {
    Scene scene;
    {
        Physics2D physics(scene);
        GameObject& go = scene.CreateGameObject("Orc");
        go.AddComponent<Rigidbody2D>();
        go.AddComponent<BoxCollider2D>();
        scene.Tick(FRAME);
        EXPECT_EQ(Physics2D::Of(scene), &physics);
        scene.RemoveSystem(physics);
    }
    EXPECT_EQ(Physics2D::Of(scene), nullptr);
    // Runs with Orc's body and collider still in the scene; they must no longer reach for the
    // destroyed system.
    scene.Tick(FRAME);
}

}  // namespace
}  // namespace brindle
