/*
 * Feeds raw finger, wheel and key input through InputService and InputController and watches what
 * comes out: touch events, back events and changes to the camera control. One finger gives a tap
 * or a drag, depending on how far it travels, and two fingers give a pinch. The helpers down, move
 * and up each feed one input and run one frame. Fingers that must move together are fed to `input`
 * directly, followed by a single frame(). Panning and zooming are read from `camera`, while the
 * scene's own camera sets the scale from pixels to world units.
 */
#include "foundation/services/input_service.hpp"

#include "engine/input/input.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/i_ui_raycaster.hpp"
#include "engine/ui/ui_raycast_hit.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/object_touched_event.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/ui_mobile_back_event.hpp"
#include "foundation/services/i_spell_casting_state.hpp"
#include "foundation/services/i_touch_handler.hpp"
#include "foundation/services/i_touch_selectable.hpp"
#include "foundation/services/input_controller.hpp"
#include "foundation/services/null_camera_control.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

using brindle::Vector2;
using brindle::Vector3;

/// A selectable object that counts its taps.
class Selectable : public brindle::Component, public ITouchSelectable, public ITouchHandler {
public:
    void OnTouch() override { ++touches; }
    int touches = 0;
};

/// A second listener on the same object.
class Listener : public brindle::Component, public ITouchHandler {
public:
    void OnTouch() override { ++touches; }
    int touches = 0;
};

/// UI that covers the left tenth of the screen.
class LeftStrip : public brindle::IUiRaycaster {
public:
    std::vector<brindle::UiRaycastHit> RaycastAll(Vector2 pixel) override {
        // A tenth of a screen 1920 pixels wide. One default hit is enough for a tap to count as
        // being on the UI.
        if (pixel.x < 192) return {brindle::UiRaycastHit{}};
        return {};
    }
    int ScreenHeight() const override { return 1080; }
};

class Spells : public ISpellCastingState {
public:
    bool Casting() const override { return casting; }
    bool casting = false;
};

// The main camera sits at the origin with the default zoom: 2 screen pixels per world unit, y flipped.
class InputServiceTest : public ::testing::Test {
protected:
    InputServiceTest() {
        brindle::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject.SetTag(std::string(brindle::Camera::MAIN_CAMERA_TAG));
        cameraObject.AddComponent<brindle::Camera>();
        taps.Subscribe<ObjectTouchedEvent>([this](const ObjectTouchedEvent& e) {
            touched.push_back(e);
            return true;
        });
        taps.Subscribe<UiMobileBackEvent>([this](const UiMobileBackEvent&) {
            ++backs;
            return true;
        });
    }
    // This body runs before the members are destroyed, so `physics` leaves the scene while both
    // still exist.
    ~InputServiceTest() override { scene.RemoveSystem(physics); }

    void frame() {
        // BeginFrame has to come before Tick, so that the service works on the input fed in since
        // the last frame.
        input.BeginFrame();
        service.Tick();
    }
    void down(long long finger, Vector2 p) { input.FingerDown(finger, p.x, p.y), frame(); }
    void move(long long finger, Vector2 p) { input.FingerMove(finger, p.x, p.y), frame(); }
    void up(long long finger, Vector2 p) { input.FingerUp(finger, p.x, p.y), frame(); }

    // The order of these members matters. `physics` refers to `scene`, `controller` to the scene,
    // events and camera, and `service` to `controller` and `input`; each is declared after what it
    // uses and so is destroyed before it.
    brindle::Scene scene;
    brindle::Physics2D physics{scene};
    EventService events;
    NullCameraControl camera;
    LeftStrip ui;
    Spells spells;
    // The spell state and the UI are passed as functions, and `spells.casting` can be changed
    // between taps without building the controller again.
    InputController controller{scene, events, &camera, [this] { return &spells; }, [this] { return &ui; }};
    brindle::Input input;
    bool tutorialShowing = false;
    InputService service{controller, input, [this] { return tutorialShowing; }};
    SubscriptionHolder taps{events};
    std::vector<ObjectTouchedEvent> touched;
    int backs = 0;
};

TEST_F(InputServiceTest, ATouchIsATapUpToTheThresholdAndADragBeyondIt) {
    struct Case {
        Vector2 end;
        bool tap;
    };
    const Vector2 start{1000, 500};
    // The limit is a straight distance of 10 pixels, itself still a tap. (1006, 508) is 6 and 8
    // away, exactly 10. (1008, 508) is 8 and 8 away, about 11.3, and so a drag, though neither
    // axis passes 10 alone.
    const std::vector<Case> cases = {
        {{1000, 500}, true},  {{1010, 500}, true},  {{1006, 508}, true},
        {{1011, 500}, false}, {{1008, 508}, false}, {{1000, 489}, false},
    };
    for (const Case& c : cases) {
        touched.clear();
        // A drag in an earlier row has moved the camera, and the expected position is counted from
        // the origin.
        camera.SetDesiredPosition({});
        down(1, start);
        move(1, c.end);
        up(1, c.end);
        frame();
        EXPECT_EQ(touched.size(), c.tap ? 1u : 0u) << c.end.x << "," << c.end.y;
        EXPECT_FALSE(camera.PhaseMoving());
        // A drag pulls the world with the finger: the camera goes the other way, in world units.
        const Vector3 expected = c.tap ? Vector3() : Vector3((start.x - c.end.x) / 2, (c.end.y - start.y) / 2, 0);
        EXPECT_EQ(camera.DesiredPosition(), expected) << c.end.x << "," << c.end.y;
    }
}

TEST_F(InputServiceTest, ADragPansOnlyWhilePanAndZoomAreEnabled) {
    camera.SetDesiredPosition({100, 50, -10});
    down(1, {1000, 500});
    move(1, {1020, 500});  // becomes a drag
    EXPECT_TRUE(camera.PhaseMoving());
    // The frame that turns the touch into a drag does not pan yet. The next one counts from the
    // first touch point: 1040 - 1000 is 40 pixels, or 20 units, so x goes from 100 to 80.
    EXPECT_EQ(camera.DesiredPosition(), Vector3(100, 50, -10));
    move(1, {1040, 500});
    EXPECT_EQ(camera.DesiredPosition(), Vector3(80, 50, -10));
    camera.SetEnablePtz(false);
    move(1, {1100, 520});
    EXPECT_EQ(camera.DesiredPosition(), Vector3(80, 50, -10));
    // Releasing the finger ends the moving phase even with panning disabled, and a drag never
    // turns back into a tap.
    up(1, {1100, 520});
    EXPECT_FALSE(camera.PhaseMoving());
    EXPECT_TRUE(touched.empty());
}

TEST_F(InputServiceTest, TapsReportTheUiTheSelectedObjectOrNothing) {
    brindle::GameObject& sector = scene.CreateGameObject("Sector");
    sector.AddComponent<brindle::BoxCollider2D>().SetSize({40, 40});
    auto& selectable = sector.AddComponent<Selectable>();
    auto& listener = sector.AddComponent<Listener>();
    brindle::GameObject& plain = scene.CreateGameObject("Scenery");
    // At 2 pixels per unit, x = 200 is 400 pixels right of the centre at 960, hence the tap at
    // 1360 below.
    plain.GetTransform().SetPosition({200, 0, 0});
    plain.AddComponent<brindle::BoxCollider2D>().SetSize({40, 40});
    plain.AddComponent<Listener>();
    // The sector also reaches under the UI strip on the left.
    brindle::GameObject& under = scene.CreateGameObject("UnderUi");
    // 440 units left of the centre is 960 - 880 = 80 pixels, inside the strip that ends at 192.
    under.GetTransform().SetPosition({-440, 0, 0});
    under.AddComponent<brindle::BoxCollider2D>().SetSize({40, 40});
    under.AddComponent<Selectable>();
    scene.Tick(0.02f);

    const auto tap = [&](Vector2 p) {
        down(7, p);
        up(7, p);
        frame();
    };
    spells.casting = true;
    tap({960, 540});  // the sector at the centre of the screen
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0].Object.Get(), &sector);
    EXPECT_TRUE(touched[0].Casting);
    EXPECT_FALSE(touched[0].UiTouched);
    EXPECT_EQ(selectable.touches, 1);
    // Both handlers on the selected object are told of the tap, not just the selectable one.
    EXPECT_EQ(listener.touches, 1);

    spells.casting = false;
    tap({1360, 540});  // a collider that nothing selects
    ASSERT_EQ(touched.size(), 2u);
    EXPECT_EQ(touched[1].Object.Get(), nullptr);
    EXPECT_FALSE(touched[1].Casting);
    // This object has a collider and a touch handler but no ITouchSelectable, so the tap is
    // reported without an object and the handler is not called.
    EXPECT_EQ(plain.GetComponent<Listener>()->touches, 0);

    tap({80, 540});  // over the UI, with a sector below
    ASSERT_EQ(touched.size(), 3u);
    EXPECT_EQ(touched[2].Object.Get(), nullptr);
    // `spells.casting` is still false from the tap before; a tap on the UI is reported with
    // Casting set all the same.
    EXPECT_TRUE(touched[2].Casting);
    EXPECT_TRUE(touched[2].UiTouched);
    // The UI wins over the world: the selectable object under the strip gets no touch.
    EXPECT_EQ(under.GetComponent<Selectable>()->touches, 0);
}

TEST_F(InputServiceTest, PinchZoomsByTheRatioOfFingerDistancesAndOnlyWhenFingersMoveApartOrTogether) {
    down(1, {800, 540});
    down(2, {1000, 540});
    // Half the screen height, 540 pixels, at 2 pixels per unit.
    EXPECT_EQ(camera.CurrentOrthographicSize(), 270.0f);  // the Begin size, unchanged
    // Both moves belong to one frame. The distance grows from 200 to 400 pixels, so the size
    // becomes 270 * 200 / 400 = 135.
    input.FingerMove(1, 700, 540);
    input.FingerMove(2, 1100, 540);
    frame();
    EXPECT_FLOAT_EQ(camera.CurrentOrthographicSize(), 135.0f);

    // Both fingers the same way: no zoom step.
    input.FingerMove(1, 600, 540);
    input.FingerMove(2, 1000, 540);
    frame();
    EXPECT_FLOAT_EQ(camera.CurrentOrthographicSize(), 135.0f);
    // Together again: back to the ratio against the start.
    input.FingerMove(1, 700, 540);
    // The distance is 200 again, as at the start, so the ratio is 1 and the size returns to 270.
    input.FingerMove(2, 900, 540);
    frame();
    EXPECT_FLOAT_EQ(camera.CurrentOrthographicSize(), 270.0f);
    EXPECT_TRUE(touched.empty());
}

TEST_F(InputServiceTest, WheelNotchesScaleTheZoom) {
    struct Case {
        float notches;
        float size;
    };
    // The rows build on each other and must keep their order. A notch of 1 multiplies the size by
    // 1.6, from 270 to 432; 0 leaves it; each -1 divides by 1.6, to 270 and then 168.75.
    for (const Case& c : std::vector<Case>{{1, 432}, {0, 432}, {-1, 270}, {-1, 168.75f}}) {
        input.Scroll(c.notches);
        frame();
        EXPECT_FLOAT_EQ(camera.CurrentOrthographicSize(), c.size) << c.notches;
    }
}

TEST_F(InputServiceTest, TheFingerLeftAfterAPinchDragsFromWhereItIs) {
    down(1, {800, 540});
    down(2, {1000, 540});
    input.FingerMove(1, 700, 540);
    input.FingerMove(2, 1100, 540);
    frame();
    up(2, {1100, 540});
    frame();  // one finger left: the drag starts here, from (700, 540)
    // Finger 1 has not moved since the pinch, yet the drag is already on: after a pinch the 10
    // pixel limit does not apply.
    EXPECT_TRUE(camera.PhaseMoving());
    EXPECT_EQ(camera.DesiredPosition(), Vector3());

    move(1, {720, 540});
    // Counted from 700, where the pinch left the finger, and not from its first touch at 800: 20
    // pixels to the right are 10 units to the left.
    EXPECT_EQ(camera.DesiredPosition(), Vector3(-10, 0, 0));
    up(1, {720, 540});
    frame();
    EXPECT_FALSE(camera.PhaseMoving());
    EXPECT_EQ(camera.DesiredPosition(), Vector3(-10, 0, 0));
    EXPECT_TRUE(touched.empty());
}

TEST_F(InputServiceTest, APinchEndsADragUnderWay) {
    down(1, {800, 540});
    move(1, {840, 540});
    EXPECT_TRUE(camera.PhaseMoving());
    down(2, {1200, 540});
    EXPECT_FALSE(camera.PhaseMoving());
    // The pan of the first finger is kept: 800 to 840 is 40 pixels, or 20 units to the left. The
    // second finger ends the drag without undoing it.
    EXPECT_EQ(camera.DesiredPosition(), Vector3(-20, 0, 0));
}

TEST_F(InputServiceTest, TheBackKeyIsPassedOnUnlessTheTutorialShows) {
    input.KeyPressed(brindle::Key::Escape);
    frame();
    EXPECT_EQ(backs, 1);
    input.KeyReleased(brindle::Key::Escape);
    frame();
    // Only the press counts; letting the key go sends no second event.
    EXPECT_EQ(backs, 1);

    tutorialShowing = true;
    // The key was released above, so this is a new press, and the count stays at 1 because the
    // tutorial is showing.
    input.KeyPressed(brindle::Key::Escape);
    frame();
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace brindlemark
