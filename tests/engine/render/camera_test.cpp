#include "engine/render/camera.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    Scene scene;
    GameObject& object = scene.CreateGameObject("Camera");
    object.GetTransform().SetPosition({100.0f, 50.0f, -10.0f});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetScreenSize(1920, 1080);
    camera.SetOrthographicSize(270.0f);  // 2 pixels per unit
    struct Case {
        Vector2 screen;
        Vector2 world;
    };
    const Case cases[] = {
        {{960, 540}, {100, 50}},          // centre
        {{0, 0}, {100 - 480, 50 + 270}},  // top-left corner
        {{1920, 1080}, {580, -220}},      // bottom-right corner
        {{962, 536}, {101, 52}},          // y grows upwards in the world, downwards on screen
    };
    for (const Case& c : cases) {
        const Vector3 world = camera.ScreenToWorldPoint(c.screen);
        EXPECT_FLOAT_EQ(world.x, c.world.x) << c.screen.x << "," << c.screen.y;
        EXPECT_FLOAT_EQ(world.y, c.world.y) << c.screen.x << "," << c.screen.y;
        EXPECT_FLOAT_EQ(world.z, -10.0f);
        const Vector3 back = camera.WorldToScreenPoint({c.world.x, c.world.y, 0.0f});
        EXPECT_FLOAT_EQ(back.x, c.screen.x);
        EXPECT_FLOAT_EQ(back.y, c.screen.y);
        EXPECT_FLOAT_EQ(back.z, 10.0f);
    }
    const Rect visible = camera.VisibleWorldRect();
    EXPECT_FLOAT_EQ(visible.x, -380.0f);
    EXPECT_FLOAT_EQ(visible.y, -220.0f);
    EXPECT_FLOAT_EQ(visible.width, 960.0f);
    EXPECT_FLOAT_EQ(visible.height, 540.0f);

    // A 4:3 screen shows the same height and less width.
    camera.SetScreenSize(1440, 1080);
    EXPECT_FLOAT_EQ(camera.Aspect(), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(camera.VisibleWorldRect().width, 720.0f);
    camera.SetOrthographicSize(0.0f);  // refused
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 270.0f);
}

TEST(CameraTest, FindMainPrefersTheTaggedEnabledCamera) {
    Scene scene;
    EXPECT_EQ(Camera::FindMain(scene), nullptr);
    Camera& first = scene.CreateGameObject("First").AddComponent<Camera>();
    GameObject& mainObject = scene.CreateGameObject("Main");
    mainObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    Camera& main = mainObject.AddComponent<Camera>();
    EXPECT_EQ(Camera::FindMain(scene), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::FindMain(scene), &first);
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::FindMain(scene), nullptr);
}

}  // namespace
}  // namespace brindle
