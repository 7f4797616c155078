/*
 * Follows a tap from the Button, which finds HandleClick by its name in ClickMethods, to the
 * published event with the card's tag, data and object. Nothing is published until touch is
 * enabled.
 */
#include "ui/widgets/tagged_touch_handler_behaviour.hpp"

#include "engine/ui/button.hpp"
#include "tests/ui/ui_scene.hpp"

#include <gtest/gtest.h>

#include <any>
#include <vector>

namespace brindlemark {
namespace {

TEST(TaggedTouchHandlerBehaviourTest, TapsArePublishedOnlyOnceSwitchedOn) {
    testing::UiScene stage;
    brindle::GameObject& go = stage.Element("Card", {300, 300}, {120, 120});
    TaggedTouchHandlerBehaviour& card = go.AddComponent<TaggedTouchHandlerBehaviour>();
    card.Tag = "spell_key|2";
    card.Data = 7;
    auto& button = go.AddComponent<brindle::Button>();
    button.ClickTargets = {go.GetRef()};
    button.ClickMethods = {"TaggedTouchHandlerBehaviour.HandleClick"};
    stage.Live(go);
    std::vector<int> data;
    std::vector<brindle::GameObject*> objects;
    SubscriptionHolder holder(stage.events);
    holder.Subscribe<UiButtonPressedEvent>([&](const UiButtonPressedEvent& e) {
        // any_cast throws unless the payload holds exactly an int, so this checks the type of Data
        // as well as its value.
        data.push_back(std::any_cast<int>(e.Data));
        objects.push_back(e.ButtonObject.Get());
        return true;
    });

    stage.Tap(300, 300);
    EXPECT_TRUE(stage.pressed.empty()) << "off until its owner switches it on";
    card.SetTouchEnabled(true);
    stage.Tap(300, 300);
    stage.Tap(500, 500);  // beside it
    // One entry after three taps: the tap made while the card was off is not delivered later, and
    // the miss adds nothing.
    EXPECT_EQ(stage.pressed, (std::vector<std::string>{"spell_key|2"}));
    EXPECT_EQ(data, (std::vector<int>{7}));
    EXPECT_EQ(objects, (std::vector<brindle::GameObject*>{&go}));
}

}  // namespace
}  // namespace brindlemark
