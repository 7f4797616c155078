/*
 * Drives the camera service against a small scene and a fake clock, and checks how it sets zoom
 * and position. In town a requested position is clamped to the zone and the rail before it becomes
 * the target; in battle x and y are taken as asked. Ticks then glide the camera towards the
 * target, and the service publishes move events and tutorial triggers that the fixture records. A
 * start zone or a stopped clock must be set before frames run, because the first tick already
 * heads for the start zone.
 */
#include "foundation/camera/camera_service.hpp"

#include "engine/app/app_config.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/camera_moved_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "tests/foundation/camera/camera_test_scene.hpp"
#include "tests/support/fake_time_service.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// A tolerance of 0 asks for exact equality on each axis. z is compared too, since the service is
// expected to hold it at -10 whatever was asked.
void expectNear(brindle::Vector3 actual, brindle::Vector3 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraServiceTest : public ::testing::Test {
protected:
    // Builds a fresh scene and service. The recorders subscribe before the service exists, so an
    // event sent while it is built is caught too. They stay on the shared bus: after a second call
    // in one test each event would be recorded twice, so tests that call this in a loop read
    // neither list.
    CameraService& make(int width = 1920, int height = 1080, float visibleHeight = 640.0f) {
        s = std::make_unique<test::CameraTestScene>(width, height, visibleHeight);
        events.Subscribe<CameraMovedEvent>([this](const CameraMovedEvent& e) {
            moves.push_back(e.Position);
            return true;
        });
        events.Subscribe<TutorialTriggerEvent>([this](const TutorialTriggerEvent& e) {
            triggers.push_back(e.Trigger);
            return true;
        });
        service = std::make_unique<CameraService>(*s->camera, *s->visibleRect, events, time, *s->zones);
        return *service;
    }

    // Runs frames of dt game seconds for `seconds` in all.
    void run(float dt, float seconds) {
        time.SetFrame(dt);
        // Rounded, since the float quotient may fall just under a whole number: 0.05 s at 1/60 s
        // must give 3 frames, not 2.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) service->Tick();
    }

    // The town at full zoom, settled.
    CameraService& settledInTown() {
        CameraService& camera = make();
        // These 120 frames leave 0.8^120 of the way, about 2e-12, so position and size have in
        // effect arrived.
        run(1.0f / 60.0f, 2.0f);
        return camera;
    }

    brindle::Vector3 cameraPosition() const { return s->camera->GetTransform().Position(); }

    std::unique_ptr<test::CameraTestScene> s;
    EventService events;
    FakeTimeService time;
    // Declared after the scene, bus and clock it refers to, so it is destroyed before them.
    std::unique_ptr<CameraService> service;
    std::vector<brindle::Vector3> moves;
    std::vector<ETutorialTrigger> triggers;
};

// The limits come out as an eighth and a quarter of the visible height. At 4:3 that height grows
// to 1440, where the view is as wide (1920) as a 16:9 view of 1080, so they become 180 and 360. On
// a wider screen the limits stay and the spawn marker shifts: at size 270 a 2:1 view spans 1080
// units, 120 more than the 960 of 16:9, hence -120.
TEST_F(CameraServiceTest, ZoomRangeAndSpawnShiftFollowTheScreenProportions) {
    struct Case {
        int width, height;
        float min, max, spawnShift;
        bool logged;
    } cases[] = {
        {1440, 1080, 180, 360, 0, true},      // 4:3
        {1920, 1080, 135, 270, 0, false},     // 16:9
        {2160, 1080, 135, 270, -120, false},  // 2:1
    };
    for (const Case& c : cases) {
        // Has to be open before make, or a line logged during construction would be missed.
        brindle::LogCapture log;
        CameraService& camera = make(c.width, c.height);
        EXPECT_FLOAT_EQ(camera.MinOrthographicSize(), c.min) << c.width;
        EXPECT_FLOAT_EQ(camera.MaxOrthographicSize(), c.max) << c.width;
        EXPECT_NEAR(camera.SpawnMarkerShift, c.spawnShift, 1e-3f) << c.width;
        EXPECT_EQ(log.Contains(brindle::LogLevel::Debug,
                               "Screen proportions are lower then 16/9, visible height increased from 1080 to 1440"),
                  c.logged)
            << c.width;
        // The camera starts at three quarters of the range; the target is that snapped.
        EXPECT_FLOAT_EQ(camera.DesiredOrthographicSize(), c.min + (c.max - c.min) / 2) << c.width;
        EXPECT_TRUE(camera.EnablePtz());
        EXPECT_EQ(camera.FilterMode(), brindle::FilterMode::Point);
    }
}

// Points per unit are the screen height over twice the size, rounded to a whole number of at least
// 1, and the size is worked back from that: 200 gives 1080 / 400 = 2.7, so 3, so 540 / 3 = 180.
// The range applies before the snap, which is why 200x150 may end at 75, below the least size of
// 180 at 4:3.
TEST_F(CameraServiceTest, ZoomSnapsToWholeScreenPointsPerUnit) {
    struct Case {
        int width, height;
        float asked, snapped;
    } cases[] = {
        {1920, 1080, 200, 180},                       // 2.7 points per unit become 3
        {1920, 1080, 270, 270},                       // 2
        {1920, 1080, 140, 135},                       // 4
        {1920, 1080, 100, 135},                       // below the range
        {1920, 1080, 900, 270},                       // above it
        {1440, 1080, 360, 270},                       // 1.5 points per unit: halves go to the even 2
        {1440, 1080, 200, 180}, {200, 150, 300, 75},  // fewer points than units: one point per unit
    };
    for (const Case& c : cases) {
        // A visible height of 4000 keeps the rectangle from capping the zoom, so only the range
        // and the snap act.
        CameraService& camera = make(c.width, c.height, 4000.0f);
        camera.SetCurrentOrthographicSize(c.asked);
        EXPECT_FLOAT_EQ(camera.CurrentOrthographicSize(), c.snapped) << c.width << "x" << c.height << " " << c.asked;
    }
}

TEST_F(CameraServiceTest, AZoomCappedByTheVisibleRectangleSwitchesSpritesToBilinearOnce) {
    // Half of the 400 visible units caps the size at 200. That is 2.7 screen points per unit, not
    // a whole number, hence the bilinear filter.
    CameraService& camera = make(1920, 1080, 400.0f);
    // Created after the service, so the sprites have to be looked up when the filter changes, not
    // collected at construction.
    brindle::GameObject& object = s->scene.CreateGameObject("Tree");
    brindle::SpriteRenderer& renderer = object.AddComponent<brindle::SpriteRenderer>();
    renderer.SetSprite(brindle::Sprite::Create(brindle::Texture::Filled("tree", 4, 4)));
    object.AddComponent<brindle::SpriteRenderer>();  // one without a sprite is left alone
    brindle::Texture& texture = renderer.GetSprite()->GetTexture();

    camera.SetCurrentOrthographicSize(270);
    EXPECT_FLOAT_EQ(camera.CurrentOrthographicSize(), 200);
    EXPECT_EQ(camera.FilterMode(), brindle::FilterMode::Bilinear);
    EXPECT_EQ(texture.Filter(), brindle::FilterMode::Bilinear);

    // Capped again: the decision has not changed, so the sprites are not touched.
    texture.SetFilter(brindle::FilterMode::Point);
    camera.SetCurrentOrthographicSize(260);
    EXPECT_EQ(texture.Filter(), brindle::FilterMode::Point);

    camera.SetCurrentOrthographicSize(180);
    EXPECT_FLOAT_EQ(camera.CurrentOrthographicSize(), 180);
    EXPECT_EQ(camera.FilterMode(), brindle::FilterMode::Point);
    // A marker set by hand: rewriting the filters on each zoom would turn it back to Point. The
    // 200 asked next snaps to 180, under the cap, so the mode does not change.
    texture.SetFilter(brindle::FilterMode::Bilinear);
    camera.SetCurrentOrthographicSize(200);
    EXPECT_EQ(texture.Filter(), brindle::FilterMode::Bilinear);  // still point filtering: untouched
}

// At size 270 the town, x 1040 to 2964, leaves the target 1520 to 2484. The height is read from
// the rail at the asked x, before x is clamped, and the target is rounded to whole units: x 2000
// gives 310 + 20 * 440 / 1040 = 318.46, so 318.
TEST_F(CameraServiceTest, TownClampsTheTargetToTheZoneAndTheRail) {
    CameraService& camera = settledInTown();
    ASSERT_FLOAT_EQ(camera.DesiredOrthographicSize(), 270);  // settled at full zoom: 480 units either side

    struct Case {
        brindle::Vector3 asked;
        bool dragging;
        brindle::Vector3 expected;
    } cases[] = {
        {{5000, 0, 3}, false, {2484, 310, -10}},     // right edge; the rail beyond its ends is its first height
        {{-5000, 900, 3}, false, {1520, 310, -10}},  // left edge
        {{2000, 0, 3}, false, {2000, 318, -10}},
        {{5000, 0, 3}, true, {2564, 270, -10}},  // a drag may overshoot by 80, and 40 off the rail
        {{-5000, 900, 3}, true, {1440, 350, -10}},
        {{1800.4f, 312, 3}, false, {1800, 315, -10}},
    };
    for (const Case& c : cases) {
        camera.PhaseMoving = c.dragging;
        camera.SetDesiredPosition(c.asked);
        expectNear(camera.DesiredPosition(), c.expected, 0.0f);
    }

    // Released past the edge, the camera glides back inside.
    camera.PhaseMoving = true;
    camera.SetDesiredPosition({5000, 0, 0});
    run(1.0f / 60.0f, 2.0f);
    EXPECT_NEAR(cameraPosition().x, 2564, 0.5f);
    // No new target is set after the release, so the way back shows that ticks clamp the stored
    // target again once the drag allowance is gone.
    camera.PhaseMoving = false;
    run(1.0f / 60.0f, 2.0f);
    EXPECT_NEAR(cameraPosition().x, 2484, 0.5f);
    EXPECT_EQ(camera.DesiredPosition().x, 2484);
}

TEST_F(CameraServiceTest, BattleLeavesTheTargetFreeAndTownComesBack) {
    CameraService& camera = settledInTown();
    triggers.clear();
    events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    EXPECT_FALSE(camera.EnablePtz());
    // The event moves the target at once, before a tick. The battle zone ends at x 1560 and the
    // view reaches 480 to each side, so the centre is 1080.
    expectNear(camera.DesiredPosition(), {1080, 310, -10});

    camera.SetDesiredPosition({-5000, 9999, 7});
    EXPECT_EQ(camera.DesiredPosition(), brindle::Vector3(-5000, 9999, -10));
    run(1.0f / 60.0f, 0.1f);
    EXPECT_EQ(camera.DesiredPosition(), brindle::Vector3(-5000, 9999, -10));  // ticks do not clamp it either

    // Another battle state keeps the zone; only going to the town leaves it.
    events.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    EXPECT_FALSE(camera.EnablePtz());
    camera.GoToTown();
    EXPECT_TRUE(camera.EnablePtz());
    EXPECT_EQ(camera.DesiredPosition(), brindle::Vector3(1560, 310, -10));
}

// To agree, a frame must leave 0.8^(60 dt) of the way: at 60 fps it covers 0.2, at 30 fps 1 -
// 0.8^2 = 0.36. After half a second about 0.00124 is left, so x is near 1559.31 and the size near
// 269.92.
TEST_F(CameraServiceTest, GlideReachesTheSamePlaceAtAnyFrameRate) {
    std::vector<brindle::Vector3> positions;
    std::vector<float> sizes;
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        CameraService& camera = make();
        // Set on the transform itself, since SetCurrentPosition would clamp it to the zone. Each
        // frame rate gets the same 560 units to travel.
        s->camera->GetTransform().SetPosition({1000, 310, -10});
        run(1.0f / fps, 0.5f);
        positions.push_back(cameraPosition());
        sizes.push_back(camera.DesiredOrthographicSize());
    }
    // 30 steps of 1/60 s of 0.2 of the remaining way, towards the town centre and full zoom.
    const float left = std::pow(0.8f, 30.0f);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_NEAR(positions[i].x, 1560 - 560 * left, 0.05f) << i;
        EXPECT_NEAR(positions[i].y, 310, 0.05f) << i;
        EXPECT_NEAR(sizes[i], 270 - 67.5f * left, 0.01f) << i;
    }
}

TEST_F(CameraServiceTest, MovesArePublishedAndTheTriggerComesWhenTheCameraRests) {
    make();
    // Three frames leave 0.8^3 = 0.512 of the 260 units from 1300 to 1560, so the camera is only
    // about halfway.
    run(1.0f / 60.0f, 0.05f);
    ASSERT_FALSE(moves.empty());
    EXPECT_TRUE(triggers.empty());  // still gliding
    EXPECT_FLOAT_EQ(moves.back().y, 310);
    EXPECT_FLOAT_EQ(moves.back().z, -10);

    run(1.0f / 60.0f, 3.0f);
    // Comparing the whole list shows that the trigger comes once, although ticks go on after the
    // camera rests.
    EXPECT_EQ(triggers, std::vector<ETutorialTrigger>{ETutorialTrigger::Town});
    EXPECT_NEAR(moves.back().x, 1560, 0.25f);

    events.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    run(1.0f / 60.0f, 3.0f);
    EXPECT_EQ(triggers, (std::vector<ETutorialTrigger>{ETutorialTrigger::Town, ETutorialTrigger::BeforeBattle}));
    EXPECT_NEAR(moves.back().x, 1080, 0.25f);
}

TEST_F(CameraServiceTest, TheFirstTickGoesToTheStartZone) {
    CameraService& camera = make();
    // Still takes effect after construction, because the zone is entered on the first tick.
    camera.SetStartZone(ECameraZoneType::Battle);
    run(1.0f / 60.0f, 2.0f);
    EXPECT_NEAR(cameraPosition().x, 1080, 0.5f);
    EXPECT_FALSE(camera.EnablePtz());
}

#ifdef BRINDLEMARK_DEV
TEST_F(CameraServiceTest, TheCommandLineStartZoneIsBattleOrTownAndAnythingElseIsAWarning) {
    struct Case {
        const char* value;
        bool warned;
    };
    // The value is matched with its case, so "Battle" is as unknown as "sea".
    for (const Case c : {Case{"battle", false}, Case{"town", false}, Case{"Battle", true}, Case{"sea", true}}) {
        SCOPED_TRACE(c.value);
        s = std::make_unique<test::CameraTestScene>();
        brindle::AppConfig config;
        config.Extra[CameraService::START_ZONE_FLAG] = c.value;
        brindle::Container container;
        container.BindInstance(*s->camera);
        container.BindInstance(*s->visibleRect);
        container.BindInstance(events);
        // The interface is named because the template would otherwise deduce the fake's own type.
        container.BindInstance<ITimeService>(time);
        container.BindInstance(*s->zones);
        container.BindInstance(config);
        brindle::LogCapture log;
        service = CameraService::Create(container);
        EXPECT_EQ(log.Contains(brindle::LogLevel::Warning, std::string("Unknown camera zone '") + c.value + "'"),
                  c.warned);
    }
}
#endif

TEST_F(CameraServiceTest, StoppedGameTimeNeitherMovesNorPublishes) {
    make();
    time.SetActive(false);
    // run still sets a frame length, so the inactive clock alone has to keep the camera from
    // starting towards 1560.
    run(1.0f / 60.0f, 1.0f);
    EXPECT_EQ(cameraPosition(), brindle::Vector3(1300, 310, -10));
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(triggers.empty());
}

TEST_F(CameraServiceTest, PuttingTheCameraClampsItToTheZoneAtOnce) {
    CameraService& camera = settledInTown();
    // The height stays 310 because the rail is read at the asked 9000, past its end; at 2484 it
    // would be about 328. The target moves along with the camera, so no glide follows.
    camera.SetCurrentPosition({9000, 310, 5});
    expectNear(cameraPosition(), {2484, 310, -10});
    EXPECT_EQ(camera.DesiredPosition(), cameraPosition());
}

}  // namespace
}  // namespace brindlemark
