/*
 * Checks how a group of flag buttons picks its active flag, announces it on the bus and keeps the
 * flags' looks in step. The fixture builds a bar whose taps travel from pointer input through the
 * button's bound method to the flag and its group, then records each announced index. Tests
 * compare that list with the flags' states, because a look can change without a message. The last
 * test leaves groups aside and checks the sprites of a single flag.
 */
#include "ui/widgets/flag_button_group_behaviour.hpp"

#include "engine/ui/button.hpp"
#include "foundation/events/ui_active_flag_button_changed_event.hpp"
#include "tests/ui/ui_scene.hpp"
#include "ui/widgets/flag_button_behaviour.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemark {
namespace {

// A tab bar of three flags at x = 200, 400, 600 (y 500), each a button bound to its flag's HandleTouch.
class FlagButtonGroupBehaviourTest : public ::testing::Test {
protected:
    // Subscribed before a bar exists, so even an announcement made while the bar wakes would be
    // caught.
    FlagButtonGroupBehaviourTest() {
        subscriptions.Subscribe<UiActiveFlagButtonChangedEvent>([this](const UiActiveFlagButtonChangedEvent& e) {
            announced.push_back(e.Index);
            return true;
        });
    }

    // Builds the whole bar under construction and brings it to life last, so the group finds its
    // flags and its start tab already in place. No frame is run here; tests do that themselves.
    FlagButtonGroupBehaviour& makeBar(int startTab = 0) {
        brindle::GameObject& bar = stage.Element("Bar", {400, 500}, {700, 120});
        for (int i = 0; i < 3; ++i) {
            // Flag positions are relative to the bar's centre at x 400: index 0 gives -200, which
            // is 200 on screen, and index 2 gives 200, which is 600.
            brindle::GameObject& flag =
                stage.Element("Flag" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {160, 100}, &bar);
            FlagButtonBehaviour& behaviour = flag.AddComponent<FlagButtonBehaviour>();
            behaviour.Toggled = "Sprites/Ui/TabOn";
            behaviour.Untoggled = "Sprites/Ui/TabOff";
            behaviour.Disabled = "Sprites/Ui/TabDisabled";
            auto& button = flag.AddComponent<brindle::Button>();
            // The button finds its handler by target and method name, so the string must match a
            // method registered by registerUiMethods.
            button.ClickTargets = {flag.GetRef()};
            button.ClickMethods = {"FlagButtonBehaviour.HandleTouch"};
            flags.push_back(&behaviour);
        }
        // Not a flag: the group lists only flag children.
        stage.Element("Decoration", {0, -80}, {10, 10}, &bar);
        FlagButtonGroupBehaviour& group = bar.AddComponent<FlagButtonGroupBehaviour>();
        group.SetStartTab(startTab);
        stage.Live(bar);
        return group;
    }

    // States in the order the flags were made, which is also the order of their indexes.
    std::vector<EFlagButtonState> states() const {
        std::vector<EFlagButtonState> out;
        for (const FlagButtonBehaviour* flag : flags) out.push_back(flag->State());
        return out;
    }

    testing::UiScene stage;
    SubscriptionHolder subscriptions{stage.events};
    std::vector<int> announced;
    std::vector<FlagButtonBehaviour*> flags;
};

using S = EFlagButtonState;

// The start flag is announced by the first frame, not by coming to life, which leaves listeners
// time to subscribe.
TEST_F(FlagButtonGroupBehaviourTest, TheStartFlagIsAnnouncedAtTheFirstFrameAndTouchesSwitchFlags) {
    FlagButtonGroupBehaviour& group = makeBar();
    EXPECT_TRUE(announced.empty()) << "nothing before the first frame";
    stage.Frame();
    EXPECT_EQ(announced, (std::vector<int>{0}));
    EXPECT_EQ(states(), (std::vector<S>{S::Toggled, S::Untoggled, S::Untoggled}));

    stage.Tap(600, 500);
    stage.Tap(600, 500);  // the active flag again: announced again
    EXPECT_EQ(announced, (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(states(), (std::vector<S>{S::Untoggled, S::Untoggled, S::Toggled}));
    EXPECT_EQ(group.ActiveChild(), &flags[2]->GetGameObject());
}

// An early choice replaces the pending start tab: the first frame adds no announcement of flag 0,
// so the list holds only 2.
TEST_F(FlagButtonGroupBehaviourTest, AFlagChosenBeforeTheFirstFrameStaysChosen) {
    makeBar();
    flags[2]->HandleTouch();
    stage.Frame();
    EXPECT_EQ(announced, (std::vector<int>{2}));
    EXPECT_EQ(states(), (std::vector<S>{S::Untoggled, S::Untoggled, S::Toggled}));
}

// A locked group refuses all three ways of choosing: a tap, an index and a child object. Once
// unlocked, index 5 is ignored without a message, so only the valid 0 joins the earlier 1.
TEST_F(FlagButtonGroupBehaviourTest, WhileNotClickableNothingChanges) {
    FlagButtonGroupBehaviour& group = makeBar(1);
    stage.Frame();
    group.SetClickability(false);
    stage.Tap(200, 500);
    group.SetActiveFlagButton(2);
    group.SetActiveFlagButton(&flags[0]->GetGameObject());
    EXPECT_EQ(announced, (std::vector<int>{1}));
    EXPECT_EQ(states(), (std::vector<S>{S::Untoggled, S::Toggled, S::Untoggled}));

    group.SetClickability(true);
    group.SetActiveFlagButton(5);  // out of range
    group.SetActiveFlagButton(0);
    EXPECT_EQ(announced, (std::vector<int>{1, 0}));
}

// With three flags the valid indexes are 0 to 2, so 3 is the first one past the end.
TEST_F(FlagButtonGroupBehaviourTest, AStartTabBeyondTheFlagsActivatesNothing) {
    makeBar(3);
    stage.Frame();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(states(), (std::vector<S>{S::Untoggled, S::Untoggled, S::Untoggled}));
}

TEST_F(FlagButtonGroupBehaviourTest, ShownAgainTheActiveFlagKeepsItsLookWithoutAMessage) {
    FlagButtonGroupBehaviour& group = makeBar();
    stage.Frame();
    stage.Tap(400, 500);
    // SetState changes only the flag's look; the group still counts flag 1 as active and puts the
    // look back when it is shown again.
    flags[1]->SetState(S::Untoggled);  // as a reset animator would leave it
    group.GetGameObject().SetActive(false);
    group.GetGameObject().SetActive(true);
    EXPECT_EQ(states(), (std::vector<S>{S::Untoggled, S::Toggled, S::Untoggled}));
    EXPECT_EQ(announced, (std::vector<int>{0, 1}));
}

// With no group above it, a touch neither toggles the flag nor publishes anything.
TEST_F(FlagButtonGroupBehaviourTest, AFlagOutsideAGroupIgnoresTouches) {
    brindle::GameObject& lone = stage.Element("Lone", {900, 500}, {160, 100});
    FlagButtonBehaviour& flag = lone.AddComponent<FlagButtonBehaviour>();
    stage.Live(lone);
    flag.HandleTouch();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(flag.State(), S::Untoggled);
}

TEST(FlagButtonBehaviourTest, EachStateShowsItsSprites) {
    testing::UiScene stage;
    brindle::GameObject& go = stage.Element("Flag", {100, 100}, {100, 100});
    brindle::GameObject& iconObject = stage.Element("Icon", {0, 0}, {40, 40}, &go);
    FlagButtonBehaviour& flag = go.AddComponent<FlagButtonBehaviour>();
    flag.Toggled = "on";
    flag.Untoggled = "off";
    flag.Disabled = "grey";
    flag.ToggledIcon = "icon-on";
    flag.UntoggledIcon = "icon-off";
    flag.Icon = iconObject.GetComponent<brindle::Image>();
    stage.Live(go);
    const brindle::Image& background = *go.GetComponent<brindle::Image>();
    const brindle::Image& icon = *iconObject.GetComponent<brindle::Image>();
    EXPECT_EQ(background.SpriteKey, "off") << "untoggled from its creation";
    struct Case {
        S state;
        const char* background;
        const char* icon;
    };
    // A disabled flag keeps the toggled icon and only its background differs. Untoggled comes last
    // because the flag starts that way, so its sprites have to be really restored from another
    // state.
    const Case cases[] = {
        {S::Toggled, "on", "icon-on"}, {S::Disabled, "grey", "icon-on"}, {S::Untoggled, "off", "icon-off"}};
    for (const Case& c : cases) {
        flag.SetState(c.state);
        EXPECT_EQ(background.SpriteKey, c.background);
        EXPECT_EQ(icon.SpriteKey, c.icon);
    }
}

}  // namespace
}  // namespace brindlemark
