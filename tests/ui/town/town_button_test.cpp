/*
 * Checks the five tappable buildings of the town: opening menus through the HUD, hiding around
 * taps, menus and battles, and obeying the tutorial. Touches, menu closings, battle changes and
 * tutorial statuses reach the buildings over the bus, and a test looks at each building's sprite,
 * collider and highlight brightness. The sprite and the collider are switched separately, so a
 * building can lose its highlight and still take taps. The highlight itself comes from the game's
 * animation, which the last test advances by hand.
 */
#include "ui/town/town_button.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/object_touched_event.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/events/ui_menu_closed_event.hpp"
#include "tests/support/asset_json.hpp"
#include "tests/ui/town/town_hud_stage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace brindlemark {
namespace {

// The five buildings over the HUD's screens, with the game's highlight animations.
class TownButtonTest : public testing::TownHudStage {
protected:
    // The HUD's bindings go into the container before the first building comes to life, so they
    // are there when the buildings are set up.
    TownButtonTest() {
        hud->InstallBindings(stage.Container);
        const auto controller = brindle::AnimatorController::FromJson(
            brindle::testing::ReadAssetJson("Animations/Town/TownButton.json"), "Animations/Town/TownButton");
        EXPECT_TRUE(controller);
        for (ETownButtonType type : {ETownButtonType::Camp, ETownButtonType::Barracks, ETownButtonType::Tower,
                                     ETownButtonType::Spells, ETownButtonType::Weapons}) {
            // The object's name is the type name plus "Button", for example "BarracksButton". The
            // tutorial's messages and the gate refer to buildings by these names, so the suffix
            // has to stay.
            brindle::GameObject& go =
                stage.Scene.CreateUnderConstruction(std::string(TownButtonTypeName(type)) + "Button", nullptr);
            go.AddComponent<brindle::SpriteRenderer>();
            go.AddComponent<brindle::BoxCollider2D>();
            go.AddComponent<brindle::Animator>();
            TownButton& button = go.AddComponent<TownButton>();
            // Set while the object is still under construction, so the button knows its type when
            // it comes to life.
            button.Type = type;
            stage.Scene.BringToLife(go);
            // One loaded controller serves the five animators. Without it the fixture has already
            // reported a failure, and the buildings stay unanimated.
            if (controller) go.GetComponent<brindle::Animator>()->SetController(controller);
            buttons[type] = &button;
        }
        tutorialClicks.Subscribe<TutorialButtonEvent>([this](const TutorialButtonEvent& e) {
            clicked.push_back(e.Subject);
            return true;
        });
        stage.Scene.Tick(0.02f);
    }
    // Sends what a touch on the building's object would send; every building hears it and has to
    // tell its own object from another's.
    void tap(ETownButtonType type) {
        bus.SendMessage(
            ObjectTouchedEvent(brindle::Ref<brindle::GameObject>(&buttons[type]->GetGameObject()), false, false));
    }
    static bool drawn(const TownButton* b) {
        return b->GetGameObject().GetComponent<brindle::SpriteRenderer>()->Enabled();
    }
    // Differs from drawn: the renderer may be enabled while the animation keeps the colour fully
    // transparent, as the last test expects.
    static float alpha(const TownButton* b) {
        return b->GetGameObject().GetComponent<brindle::SpriteRenderer>()->GetColor().a;
    }
    static bool tappable(const TownButton* b) {
        return b->GetGameObject().GetComponent<brindle::BoxCollider2D>()->Enabled();
    }

    // The components belong to the scene; the map just finds them by type.
    std::map<ETownButtonType, TownButton*> buttons;
    SubscriptionHolder tutorialClicks{bus};
    std::vector<std::string> clicked;
};

// Each allowed tap opens one screen, announces it once and reports the object's name to the
// tutorial. The tapped building loses both its sprite and its collider until a menu closing
// message arrives.
TEST_F(TownButtonTest, ATapOpensTheBuildingsMenuWhenTheTutorialAllowsIt) {
    struct Case {
        ETownButtonType type;
        std::optional<bool> announces;
    };
    // The camp, spells and weapons open the camp shop (no resources bar); barracks and tower keep the bar.
    for (const Case& c :
         {Case{ETownButtonType::Camp, false}, Case{ETownButtonType::Barracks, true}, Case{ETownButtonType::Tower, true},
          Case{ETownButtonType::Spells, false}, Case{ETownButtonType::Weapons, false}}) {
        SCOPED_TRACE(TownButtonTypeName(c.type));
        menusOpened.clear();
        clicked.clear();
        tap(c.type);
        EXPECT_EQ(screens->Level(), 1);
        EXPECT_EQ(menusOpened, std::vector<bool>{*c.announces});
        EXPECT_EQ(clicked, std::vector<std::string>{buttons[c.type]->GetGameObject().Name()});
        EXPECT_FALSE(drawn(buttons[c.type]));
        EXPECT_FALSE(tappable(buttons[c.type]));
        screens->PopBackstack();
        // The test sends the closing message itself after taking the screen off the stack; the
        // checks that follow depend on it.
        bus.SendMessage(UiMenuClosedEvent());
        EXPECT_TRUE(drawn(buttons[c.type]));
        EXPECT_TRUE(tappable(buttons[c.type]));
    }

    // The last tap is refused by name, so the stack has to stay empty.
    gate.Refused = {"BarracksButton"};
    tap(ETownButtonType::Barracks);
    EXPECT_EQ(screens->Level(), 0) << "the tutorial waits for another button";
}

// Three causes with different reach: a tap on the canvas hides the sprite but keeps the collider,
// a tap on another building also turns the collider off, and a battle turns off the colliders of
// all five.
TEST_F(TownButtonTest, OtherTapsAndTheBattleHideTheHighlights) {
    bus.SendMessage(ObjectTouchedEvent(nullptr, false, true));
    EXPECT_FALSE(drawn(buttons[ETownButtonType::Camp]));
    EXPECT_TRUE(tappable(buttons[ETownButtonType::Camp])) << "a tap on the canvas keeps the building tappable";
    bus.SendMessage(UiMenuClosedEvent());

    // With the tower refused, no menu opens, so the change in the camp's collider comes from the
    // tap alone.
    gate.Refused = {"TowerButton"};
    tap(ETownButtonType::Tower);
    EXPECT_FALSE(tappable(buttons[ETownButtonType::Camp])) << "a tap on another building";
    EXPECT_TRUE(tappable(buttons[ETownButtonType::Tower])) << "the refused building itself is left";

    bus.SendMessage(UiMenuClosedEvent());
    bus.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    for (const auto& [type, button] : buttons) EXPECT_FALSE(tappable(button)) << TownButtonTypeName(type);
}

// The tutorial names one building, and the others lose sprite and collider until the tutorial lets
// go. Two statuses end the hold: HideTownButton and Finish.
TEST_F(TownButtonTest, TheTutorialShowsOnlyTheButtonItWaitsFor) {
    bus.SendMessage(TutorialStatusEvent(ETutorialStatus::ShowTownButton, std::string("CampButton")));
    for (const auto& [type, button] : buttons) {
        SCOPED_TRACE(TownButtonTypeName(type));
        const bool waited = type == ETownButtonType::Camp;
        EXPECT_EQ(button->WaitingClick(), waited);
        EXPECT_EQ(drawn(button), waited);
        EXPECT_EQ(tappable(button), waited);
        // The sprite folder changes for all five buildings, including the hidden ones, and goes
        // back to Default when the hold ends.
        EXPECT_EQ(button->SpriteName(), std::string("Sprites/TownButtons/Tutorial/") + TownButtonTypeName(type));
    }
    // Held by the tutorial: a menu closing does not bring the others back.
    bus.SendMessage(UiMenuClosedEvent());
    EXPECT_FALSE(drawn(buttons[ETownButtonType::Tower]));

    bus.SendMessage(TutorialStatusEvent(ETutorialStatus::HideTownButton));
    for (const auto& [type, button] : buttons) {
        SCOPED_TRACE(TownButtonTypeName(type));
        EXPECT_FALSE(button->WaitingClick());
        EXPECT_TRUE(drawn(button));
        EXPECT_TRUE(tappable(button));
        EXPECT_EQ(button->SpriteName(), std::string("Sprites/TownButtons/Default/") + TownButtonTypeName(type));
    }

    // Starts a second hold on another building, so that Finish has something to release.
    bus.SendMessage(TutorialStatusEvent(ETutorialStatus::ShowTownButton, std::string("TowerButton")));
    bus.SendMessage(TutorialStatusEvent(ETutorialStatus::Finish));
    for (const auto& [type, button] : buttons) EXPECT_TRUE(tappable(button)) << TownButtonTypeName(type);
}

TEST_F(TownButtonTest, OnceTheTutorialLetsGoTheBuildingsPulseOnceAndThenRestUnlit) {
    // Steps the animators by 0.1 s at a time and keeps the highest alpha of each building. The
    // animators carry on from where the previous call stopped, so the calls below cover
    // consecutive stretches of time.
    const auto brightest = [this](float seconds) {
        std::map<ETownButtonType, float> most;
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            for (const auto& [type, button] : buttons) {
                button->GetGameObject().GetComponent<brindle::Animator>()->Advance(0.1f);
                most[type] = std::max(most[type], alpha(button));
            }
        }
        return most;
    };
    bus.SendMessage(TutorialStatusEvent(ETutorialStatus::ShowTownButton, std::string("CampButton")));
    EXPECT_GT(brightest(1.0f)[ETownButtonType::Camp], 0.5f) << "the building the trainer points at glows";

    bus.SendMessage(TutorialStatusEvent(ETutorialStatus::HideTownButton));
    // One pulse has to pass 0.3 within the first 1.6 s after the release. The next 5 s must stay
    // at exactly 0, so the pulse has to be over by then and must not repeat.
    for (const auto& [type, most] : brightest(1.6f)) EXPECT_GT(most, 0.3f) << TownButtonTypeName(type);
    // Without the tutorial nothing asks for attention: the highlight stays off, also across a menu closing.
    for (const auto& [type, most] : brightest(5.0f)) EXPECT_EQ(most, 0.0f) << TownButtonTypeName(type);
    bus.SendMessage(UiMenuClosedEvent());
    for (const auto& [type, most] : brightest(3.0f)) EXPECT_EQ(most, 0.0f) << TownButtonTypeName(type);
}

}  // namespace
}  // namespace brindlemark
