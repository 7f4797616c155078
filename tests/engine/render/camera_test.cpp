/*
 * Checks how a camera maps between screen pixels and world units, and which camera a scene treats
 * as its main one. The conversion test runs each point both ways through one camera with easy
 * numbers. The others change tags, order, activity and lifetime, and ask FindMain after each
 * change; the answer must be right at once, without a frame being run in between.
 */
#include "engine/render/camera.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace brindle {
namespace {

TEST(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    Scene scene;
    GameObject& object = scene.CreateGameObject("Camera");
    object.GetTransform().SetPosition({100.0f, 50.0f, -10.0f});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetScreenSize(1920, 1080);
    // The size is half the visible height: 2 x 270 = 540 units across 1080 pixels. The width
    // follows from the screen's shape, 1920 / 2 = 960 units, so the view reaches 480 units to
    // either side of the camera.
    camera.SetOrthographicSize(270.0f);  // 2 pixels per unit
    struct Case {
        Vector2 screen;
        Vector2 world;
    };
    // Last row, traced: 2 pixels right of the centre is 1 unit, and 4 pixels up is 2 units, so
    // (100, 50) becomes (101, 52).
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
        // A screen point lands on the camera's own z. In the other direction z is the distance in
        // front of the camera: 0 - (-10) = 10.
        EXPECT_FLOAT_EQ(world.z, -10.0f);
        const Vector3 back = camera.WorldToScreenPoint({c.world.x, c.world.y, 0.0f});
        EXPECT_FLOAT_EQ(back.x, c.screen.x);
        EXPECT_FLOAT_EQ(back.y, c.screen.y);
        EXPECT_FLOAT_EQ(back.z, 10.0f);
    }
    // The rectangle starts at its lowest corner: 100 - 480 = -380 and 50 - 270 = -220.
    const Rect visible = camera.VisibleWorldRect();
    EXPECT_FLOAT_EQ(visible.x, -380.0f);
    EXPECT_FLOAT_EQ(visible.y, -220.0f);
    EXPECT_FLOAT_EQ(visible.width, 960.0f);
    EXPECT_FLOAT_EQ(visible.height, 540.0f);

    // A 4:3 screen shows the same height and less width.
    camera.SetScreenSize(1440, 1080);
    EXPECT_FLOAT_EQ(camera.Aspect(), 4.0f / 3.0f);
    // The height stays 540 units, so the width is 540 x 4 / 3 = 720.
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
    // The tag outweighs order: this camera was created second and still wins. Disabling the
    // component and switching off its object both take a camera out of the choice.
    EXPECT_EQ(Camera::FindMain(scene), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::FindMain(scene), &first);
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::FindMain(scene), nullptr);
}

// The main camera is kept up to date as cameras come and go, without a walk of the scene: every change below is
// followed by the answer a walk would give.
TEST(CameraTest, FindMainFollowsCamerasAsTheyChange) {
    Scene scene;
    GameObject& rig = scene.CreateGameObject("Rig");
    GameObject& worldObject = scene.CreateGameObject("World", &rig);
    Camera& world = worldObject.AddComponent<Camera>();
    GameObject& uiObject = scene.CreateGameObject("Ui");
    Camera& ui = uiObject.AddComponent<Camera>();
    const std::string mainTag(Camera::MAIN_CAMERA_TAG);
    struct Step {
        const char* what;
        std::function<void()> change;
        Camera* expected;
    };
    // The steps build on each other, so their order matters: each starts from the scene the
    // previous one left. The expected pointers are only compared as addresses, which is why a row
    // may come after the camera it once named has been freed.
    const Step steps[] = {
        {"untagged: the first in the scene's order", [] {}, &world},
        {"moved ahead in the scene's order, it wins among untagged ones",
         [&] { uiObject.GetTransform().SetAsFirstSibling(); }, &ui},
        {"a tag given after the camera started counts at once", [&] { worldObject.SetTag(mainTag); }, &world},
        {"the tag taken away again", [&] { worldObject.SetTag("Untagged"); }, &ui},
        {"the tagged one is switched off with its parent",
         [&] {
             // Tagged again first, so that it would win; only the inactive parent then keeps it
             // from being chosen.
             worldObject.SetTag(mainTag);
             rig.SetActive(false);
         },
         &ui},
        {"and on again", [&] { rig.SetActive(true); }, &world},
        {"destroyed: gone at once, before the end of the frame", [&] { worldObject.Destroy(); }, &ui},
        {"and after its memory is freed", [&] { scene.FlushDestroyed(); }, &ui},
        {"a camera under an object that is switched off never counts",
         [&] {
             // The parent is switched off before the child exists, so this camera is never active.
             // It carries the main tag and stays in the scene, so the last step also shows that it
             // is not picked when no other camera remains.
             GameObject& hidden = scene.CreateGameObject("Hidden");
             hidden.SetActive(false);
             GameObject& inside = scene.CreateGameObject("Inside", &hidden);
             inside.SetTag(mainTag);
             inside.AddComponent<Camera>();
         },
         &ui},
        {"the last one destroyed", [&] { ui.Destroy(); }, nullptr},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(Camera::FindMain(scene), step.expected) << step.what;
    }
}

TEST(CameraTest, FindMainSeesACopiedCameraOnlyOnceItLives) {
    Scene scene;
    // An object under construction can already be given its tag and components, but it takes no
    // part in the scene until BringToLife.
    GameObject& copy = scene.CreateUnderConstruction("Copy", nullptr);
    copy.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    Camera& camera = copy.AddComponent<Camera>();
    EXPECT_EQ(Camera::FindMain(scene), nullptr) << "still being built";
    scene.BringToLife(copy);
    EXPECT_EQ(Camera::FindMain(scene), &camera);

    // A camera on a discarded copy never started, so it has nothing to leave behind.
    GameObject& failed = scene.CreateUnderConstruction("Failed", nullptr);
    failed.AddComponent<Camera>();
    scene.DiscardUnderConstruction(failed);
    EXPECT_EQ(Camera::FindMain(scene), &camera);
}

}  // namespace
}  // namespace brindle
