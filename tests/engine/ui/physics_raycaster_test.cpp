/*
 * Sends pointer input through the UI system and checks which scene object receives it when physics
 * colliders and canvas elements share the screen. Objects carry a recorder that writes the events
 * it gets into one shared journal, so a test compares both the receivers and the order. Each test
 * builds its objects, ticks the scene once and then sends input.
 */
#include "engine/ui/physics_raycaster.hpp"

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/i_pointer_click_handler.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"
#include "engine/ui/i_pointer_up_handler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle {
namespace {

// Writes each event as "name:event". The journal is borrowed from the fixture and must be set
// before the first event arrives, since it is used without a check.
class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(PointerEventData&) override { note("down"); }
    void OnPointerUp(PointerEventData&) override { note("up"); }
    void OnPointerClick(PointerEventData&) override { note("click"); }

private:
    void note(const char* what) { journal->push_back(GetGameObject().Name() + ":" + what); }
};

// A camera that shows one world unit per pixel with the world origin at the screen's centre (960, 540), a physics
// world and the canvas system over them.
class PhysicsRaycasterTest : public ::testing::Test {
protected:
    PhysicsRaycasterTest() : ui(scene) {
        GameObject& cameraObject = scene.CreateGameObject("Camera");
        cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
        Camera& camera = cameraObject.AddComponent<Camera>();
        // The orthographic size is half the visible height, so 540 makes 1080 units fill 1080
        // pixels. Camera and UI get the same screen size, so that a pixel means the same place to
        // both.
        camera.SetOrthographicSize(540);
        camera.SetScreenSize(1920, 1080);
        ui.SetScreenSize(1920, 1080);
    }
    // Members are destroyed in reverse order, physics before the scene. Removing the system here,
    // while both still exist, keeps the scene from holding a destroyed one.
    ~PhysicsRaycasterTest() override { scene.RemoveSystem(physics); }

    // The z of the position decides which of two overlapping colliders is on top.
    GameObject& collider(const char* name, Vector3 at, Vector2 size, GameObject* parent = nullptr) {
        GameObject& go = scene.CreateGameObject(name, parent);
        go.GetTransform().SetPosition(at);
        go.AddComponent<BoxCollider2D>().SetSize(size);
        return go;
    }
    void record(GameObject& go) { go.AddComponent<Recorder>().journal = &journal; }
    // Pointer input at a world point (the camera maps it to output pixels).
    void send(PointerInput::Phase phase, Vector2 world) {
        // World y points up and screen y down, hence the minus: the point (50, 20) becomes the
        // pixel (1010, 520).
        ui.Events().Process({phase, 0, 960 + world.x, 540 - world.y});
    }
    void tap(Vector2 world) {
        send(PointerInput::Phase::Down, world);
        send(PointerInput::Phase::Up, world);
    }

    // The scene must stay first: members are built in this order, and both physics and the UI are
    // given the scene.
    Scene scene;
    Physics2D physics{scene};
    UiSystem ui;
    std::vector<std::string> journal;
};

TEST_F(PhysicsRaycasterTest, WorldObjectsWithCollidersGetPointerEventsLikeWidgets) {
    GameObject& zone = collider("Zone", {0, 0, 0}, {200, 100});
    record(zone);
    // The handler may sit above the collider, as on a widget.
    GameObject& sector = scene.CreateGameObject("Sector");
    // The sector has no collider of its own. The hit on its child Floor is passed up to it, so the
    // journal shows the sector's name.
    record(sector);
    collider("Floor", {400, 0, 0}, {100, 100}, &sector);
    scene.Tick(0.02f);

    tap({50, 20});
    tap({400, 0});
    tap({-300, 0});  // over nothing
    send(PointerInput::Phase::Down, {0, 0});
    send(PointerInput::Phase::Up, {400, 0});  // released elsewhere: no click
    // The last release happens over the sector, yet the up event goes to the zone, which took the
    // press, and the sector gets nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone:down", "Zone:up", "Zone:click", "Sector:down", "Sector:up",
                                                 "Sector:click", "Zone:down", "Zone:up"}));
}

TEST_F(PhysicsRaycasterTest, TheColliderDrawnOnTopTakesThePressAndScreenElementsComeFirst) {
    // The lower z is on top: Front at -1 covers Back at 5.
    record(collider("Back", {0, 0, 5}, {300, 300}));
    record(collider("Front", {0, 0, -1}, {100, 100}));
    GameObject& screen = scene.CreateGameObject("Screen");
    screen.AddComponent<Canvas>();
    GameObject& button = scene.CreateGameObject("Button", &screen);
    RectTransform& rect = button.AddComponent<RectTransform>();
    rect.SizeDelta = {40, 40};
    rect.AnchorMin = rect.AnchorMax = {0, 0};
    // Anchored at the screen's lower-left corner, so this is the pixel (1080, 540), world x = 120.
    // The button spans 100 to 140 there, and the tap at 80 misses both it and Front, which ends at
    // 50.
    rect.SetAnchoredPosition({960 + 120, 540});  // over Back only
    button.AddComponent<Image>();
    record(button);
    scene.Tick(0.02f);

    tap({0, 0});
    tap({80, 0});
    tap({120, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"Front:down", "Front:up", "Front:click", "Back:down", "Back:up",
                                                 "Back:click", "Button:down", "Button:up", "Button:click"}));
}

TEST_F(PhysicsRaycasterTest, LayersOutsideTheEventMaskAndScenesWithoutACameraFindNothing) {
    GameObject& hidden = collider("Hidden", {0, 0, 0}, {100, 100});
    hidden.SetLayer(4);
    record(hidden);
    scene.Tick(0.02f);

    // The mask has one bit per layer; this one clears the bit of layer 4 and leaves the others
    // set.
    ui.WorldRaycaster().EventMask = ~(1u << 4);
    tap({0, 0});
    EXPECT_TRUE(journal.empty());
    ui.WorldRaycaster().EventMask = ALL_PHYSICS_LAYERS;
    // The argument is in screen pixels, here the world origin. Finding the object now shows that
    // the mask alone hid it before.
    EXPECT_EQ(ui.WorldRaycaster().RaycastWorld({960, 540}).Get(), &hidden);

    Scene empty;
    PhysicsRaycaster none(empty);
    // Without a camera there is no way to map the pixel into the world, and the result is empty.
    EXPECT_FALSE(none.RaycastWorld({960, 540}));
}

}  // namespace
}  // namespace brindle
