/*
 * Checks the geometry that the camera zones derive from their child rectangles: the rail, the
 * bounding rectangle and the two centres. The rectangles are gathered when the component is added,
 * so the children have to be there first. SetBorder then selects which of them GetRect spans, and
 * a wrong number of them is logged and leaves empty answers.
 */
#include "foundation/camera/camera_zones_behaviour.hpp"

#include "engine/core/log.hpp"
#include "tests/foundation/camera/camera_test_scene.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

using test::CameraTestScene;

TEST(CameraZonesBehaviourTest, RailRunsThroughTheZoneEdgesAndHoldsItsEndsOutside) {
    CameraTestScene s;
    const auto& rail = s.zones->RailwayPoints();
    ASSERT_EQ(rail.size(), 4u);
    EXPECT_EQ(rail[0], brindle::Vector3(0, 310, 0));
    EXPECT_EQ(rail[1], brindle::Vector3(1560, 310, 0));
    EXPECT_EQ(rail[2], brindle::Vector3(2600, 330, 0));
    EXPECT_EQ(rail[3], brindle::Vector3(2964, 350, 0));

    // Heights between two points are interpolated: 2080 is halfway from 1560 to 2600, so 320. Past
    // either end the first point's 310 is used, also on the right, where the last point has 350.
    struct Case {
        float x, height;
    } cases[] = {{-100, 310}, {0, 310}, {1000, 310}, {2080, 320}, {2600, 330}, {2782, 340}, {5000, 310}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(s.zones->GetHalfHeight(c.x), c.height) << "x " << c.x;
}

TEST(CameraZonesBehaviourTest, BordersChooseTheZoneRectangle) {
    CameraTestScene s;
    EXPECT_EQ(s.zones->GetRect(), brindle::Rect(0, 40, 2964, 580));  // all five at first
    // Battle spans the first two rectangles and Town the second to the last, so the tower belongs
    // to both.
    s.zones->SetBorder(ECameraZoneType::Battle);
    EXPECT_EQ(s.zones->GetRect(), brindle::Rect(0, 40, 1560, 540));
    s.zones->SetBorder(ECameraZoneType::Town);
    EXPECT_EQ(s.zones->GetRect(), brindle::Rect(1040, 40, 1924, 580));
    // An unknown zone type leaves the last border in place.
    s.zones->SetBorder(static_cast<ECameraZoneType>(7));
    EXPECT_EQ(s.zones->GetRect(), brindle::Rect(1040, 40, 1924, 580));

    EXPECT_EQ(s.zones->GetTownCenter(), brindle::Vector3(1560, 310, 0));
    // A 16:9 view as high as the tower's rectangle ends at its right edge.
    EXPECT_NEAR(s.zones->GetBattleCenter(16.0f / 9.0f).x, 1080, 0.01f);
    // The right edge stays at 1560: a 2:1 view 540 high reaches 540 to each side, so the centre is
    // 1020.
    EXPECT_EQ(s.zones->GetBattleCenter(2.0f), brindle::Vector3(1020, 310, 0));
}

TEST(CameraZonesBehaviourTest, TooFewRectanglesIsASceneErrorAndNothingBreaks) {
    brindle::LogCapture log;
    brindle::Scene scene;
    brindle::GameObject& object = scene.CreateGameObject("CameraZones");
    brindle::GameObject& child = scene.CreateGameObject("Zone", &object);
    child.AddComponent<brindle::RectTransform>().SizeDelta = {100, 100};
    CameraZonesBehaviour& zones = object.AddComponent<CameraZonesBehaviour>();

    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Camera zones 'CameraZones' have 1 rectangles instead of 5"));
    EXPECT_EQ(zones.GetZoneRect(3), brindle::Rect());
    EXPECT_EQ(zones.GetZoneRect(9), brindle::Rect());
    zones.SetBorder(ECameraZoneType::Town);
    EXPECT_NO_THROW(zones.GetRect());
    EXPECT_FLOAT_EQ(zones.GetHalfHeight(10), 0.0f);
}

}  // namespace
}  // namespace brindlemark
