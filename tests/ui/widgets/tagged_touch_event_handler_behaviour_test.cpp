/*
 * Checks how the Bus field routes a button press, comparing the scene's own list of presses with
 * the list of a subscriber keyed to shop. Both lists live through the whole test, while each case
 * builds and destroys its own opener.
 */
#include "ui/widgets/tagged_touch_event_handler_behaviour.hpp"

#include "tests/ui/ui_scene.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemark {
namespace {

TEST(TaggedTouchEventHandlerBehaviourTest, TheBusKeyChoosesTheSubscribers) {
    testing::UiScene stage;
    std::vector<std::string> keyed;
    SubscriptionHolder holder(stage.events);
    holder.Subscribe<UiButtonPressedEvent>(
        [&](const UiButtonPressedEvent& e) {
            keyed.push_back(e.Tag);
            return true;
        },
        std::string("shop"));
    struct Case {
        const char* bus;
        std::vector<std::string> plain;
        std::vector<std::string> keyed;
    };
    // The lists add up over the cases: the second case expects the keyed list unchanged, still
    // with the one entry of the first.
    const Case cases[] = {{"shop", {}, {"open"}}, {"", {"open"}, {"open"}}};
    for (const Case& c : cases) {
        brindle::GameObject& go = stage.Element("Opener", {100, 100}, {100, 100});
        TaggedTouchEventHandlerBehaviour& opener = go.AddComponent<TaggedTouchEventHandlerBehaviour>();
        opener.Tag = "open";
        opener.Bus = c.bus;
        stage.Live(go);
        opener.OnTouch();
        EXPECT_EQ(stage.pressed, c.plain) << c.bus;
        EXPECT_EQ(keyed, c.keyed) << c.bus;
        go.Destroy();
    }
}

}  // namespace
}  // namespace brindlemark
