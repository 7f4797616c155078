/*
 * Exercises a highlighted world sprite in two ways: as a tap target for the tutorial and as the
 * opener of the camp screen. The fixture builds a camera, a sprite with a collider and the
 * highlight component, and records the subject of each tutorial tap event. A touch goes in through
 * the input controller and comes out as such an event when the highlight is shown. The second test
 * calls the camp opener directly and watches the screen stack and the menu event.
 */
#include "progression/tutorial/tutorial_backlight_on_scene.hpp"

#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/events/ui_menu_opened_event.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/input_controller.hpp"
#include "foundation/services/null_camera_control.hpp"
#include "foundation/services/ui_service.hpp"
#include "tests/support/fake_time_service.hpp"
#include "tests/support/stage.hpp"
#include "ui/ui_types.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

// The one asset in this stage, so the camp screen has to be built from this template.
constexpr const char* SHOP = R"({"name": "Shop", "components": [{"type": "RectTransform"},
    {"type": "HoverMessageBehaviour"}]})";

// A highlighted sprite at the world's origin, under the main camera: the centre of the screen.
class TutorialBacklightOnSceneTest : public ::testing::Test {
protected:
    TutorialBacklightOnSceneTest()
        : stage(std::vector<testing::Stage::File>{{"Prefabs/UI/Shop/Shop.json", SHOP}},
                [](brindle::TypeRegistry& r) { registerUiTypes(r); }),
          screens(stage.Services()),
          ui(stage.Events, clock, screens) {
        stage.Container.BindInstance(ui);
        stage.Container.Build();
        brindle::GameObject& cameraObject = stage.Scene.CreateGameObject("Main Camera");
        cameraObject.SetTag(std::string(brindle::Camera::MAIN_CAMERA_TAG));
        cameraObject.AddComponent<brindle::Camera>();
        brindle::GameObject& sprite = stage.Scene.CreateGameObject("Well");
        sprite.AddComponent<brindle::SpriteRenderer>();
        sprite.AddComponent<brindle::BoxCollider2D>().SetSize({40, 40});
        backlight = &sprite.AddComponent<TutorialBacklightOnScene>();
        // The component is added by hand and not through a template, so the fixture hands it the
        // event bus and screen stack itself, before the first frame runs.
        backlight->Inject(stage.Events, ui);
        taps.Subscribe<TutorialButtonEvent>([this](const TutorialButtonEvent& e) {
            tapped.push_back(e.Subject);
            return e.ClickType == ETutorialClickType::Sprite;
        });
        stage.Scene.Tick(0.02f);
    }
    // A destructor body runs before the members are destroyed, so the physics system leaves the
    // scene while both still exist.
    ~TutorialBacklightOnSceneTest() override { stage.Scene.RemoveSystem(physics); }

    testing::Stage stage;
    brindle::Physics2D physics{stage.Scene};
    FakeTimeService clock;
    UiFactory screens;
    UiService ui;
    NullCameraControl camera;
    InputController input{stage.Scene, stage.Events, &camera, [] { return nullptr; }, [] { return nullptr; }};
    TutorialBacklightOnScene* backlight = nullptr;
    SubscriptionHolder taps{stage.Events};
    std::vector<std::string> tapped;
};

TEST_F(TutorialBacklightOnSceneTest, ATapInTheWorldReachesTheTutorialOnlyWhileTheHighlightIsOn) {
    backlight->Hide();
    // A frame runs between the switch and the touch in both halves, and the touch point is the
    // same, so the highlight's state is what makes the difference.
    stage.Scene.Tick(0.02f);
    input.Touch({960, 540});
    EXPECT_TRUE(tapped.empty());
    EXPECT_FALSE(backlight->Shown());

    backlight->Show();
    stage.Scene.Tick(0.02f);
    input.Touch({960, 540});
    EXPECT_EQ(tapped, std::vector<std::string>{"Well"});
}

TEST_F(TutorialBacklightOnSceneTest, TheCampOpensOnlyOverTheTown) {
    SubscriptionHolder menus{stage.Events};
    int opened = 0;
    menus.Subscribe<UiMenuOpenedEvent>([&opened](const UiMenuOpenedEvent& e) {
        // Counts a menu only when it asks for no resources bar, so the expected 1 also proves that
        // the camp opens without that bar.
        if (!e.ShowResourcesBar) ++opened;
        return true;
    });
    backlight->OpenCampMenu();
    EXPECT_EQ(ui.Level(), 1);
    EXPECT_EQ(opened, 1);
    // The camp screen itself is now the "other screen": the second call adds no level and sends no
    // second menu event.
    backlight->OpenCampMenu();
    EXPECT_EQ(ui.Level(), 1) << "not over another screen";
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace brindlemark
