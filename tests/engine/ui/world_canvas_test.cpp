#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/i_pointer_click_handler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

// A damage number over a character: a world canvas placed in world units and seen through the main camera, drawn
// over a screen canvas of lower order.
TEST(WorldCanvasTest, IsPlacedInTheWorldAndDrawnThroughTheCamera) {
    Scene scene;
    UiSystem ui(scene);
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(270);  // 2 pixels per world unit at 1080 pixels
    camera.SetScreenSize(1920, 1080);

    GameObject& worldObject = scene.CreateGameObject("Numbers");
    Canvas& world = worldObject.AddComponent<Canvas>();
    world.RenderMode = CanvasRenderMode::WorldSpace;
    world.WorldUnitsPerUnit = 0.5f;
    world.SortingOrder = 1;
    world.TakesPointerRays = true;
    worldObject.GetComponent<RectTransform>()->SizeDelta = {0, 0};
    worldObject.GetTransform().SetPosition({100, 50, 0});
    GameObject& number = scene.CreateGameObject("Number", &worldObject);
    number.AddComponent<RectTransform>().SizeDelta = {40, 20};
    number.AddComponent<Image>();

    GameObject& screen = scene.CreateGameObject("Screen");
    screen.AddComponent<Canvas>();
    GameObject& panel = scene.CreateGameObject("Panel", &screen);
    panel.AddComponent<RectTransform>().SizeDelta = {1920, 1080};
    panel.AddComponent<Image>();

    DrawList list;
    ui.FillDrawList(list, 1920, 1080);
    ASSERT_EQ(list.Commands().size(), 2u);
    // 40 x 20 canvas units are 20 x 10 world units, 40 x 20 pixels, centred on the world point (100, 50).
    const DrawCommand& quad = list.Commands()[1];
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const DrawVertex& v : quad.Vertices) {
        minX = std::min(minX, v.X);
        maxX = std::max(maxX, v.X);
        minY = std::min(minY, v.Y);
        maxY = std::max(maxY, v.Y);
    }
    EXPECT_FLOAT_EQ(minX, 1160 - 20);
    EXPECT_FLOAT_EQ(maxX, 1160 + 20);
    EXPECT_FLOAT_EQ(minY, 440 - 10);
    EXPECT_FLOAT_EQ(maxY, 440 + 10);

    const auto hits = ui.RaycastAll({1165, 445});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].Object.Get(), &number);
    EXPECT_EQ(hits[1].Object.Get(), &panel);
}

class Clicks final : public Component, public IPointerClickHandler {
public:
    int count = 0;
    void OnPointerClick(PointerEventData&) override { ++count; }
};

// A squad's status bar drawn on a world canvas over the sector it stands in: a tap on the bar is a tap on the
// sector, unless the canvas is marked to take rays.
TEST(WorldCanvasTest, ATapThroughASquadBarReachesTheSectorBeneath) {
    Scene scene;
    Physics2D physics(scene);
    UiSystem ui(scene);
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(540);  // one pixel per world unit, the origin at (960, 540)
    camera.SetScreenSize(1920, 1080);

    GameObject& sector = scene.CreateGameObject("Sector");
    sector.AddComponent<BoxCollider2D>().SetSize({300, 200});
    Clicks& sectorClicks = sector.AddComponent<Clicks>();

    GameObject& squad = scene.CreateGameObject("SquadBar");
    Canvas& bars = squad.AddComponent<Canvas>();
    bars.RenderMode = CanvasRenderMode::WorldSpace;
    squad.GetComponent<RectTransform>()->SizeDelta = {0, 0};
    squad.GetTransform().SetPosition({0, 0, 0});  // over the sector's centre
    GameObject& bar = scene.CreateGameObject("Health", &squad);
    bar.AddComponent<RectTransform>().SizeDelta = {80, 10};
    bar.AddComponent<Image>();
    Clicks& barClicks = bar.AddComponent<Clicks>();
    scene.Tick(0.02f);

    auto tap = [&] {
        ui.Events().Process({PointerInput::Phase::Down, 0, 960, 540});
        ui.Events().Process({PointerInput::Phase::Up, 0, 960, 540});
    };
    tap();
    EXPECT_EQ(sectorClicks.count, 1);
    EXPECT_EQ(barClicks.count, 0);
    EXPECT_FALSE(ui.Events().IsPointerOverUi(960, 540));

    bars.TakesPointerRays = true;
    tap();
    EXPECT_EQ(sectorClicks.count, 1);
    EXPECT_EQ(barClicks.count, 1);
    scene.RemoveSystem(physics);
}

}  // namespace
}  // namespace brindle
