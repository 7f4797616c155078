/*
 * Checks which of a buy button's four parts are active after each call. The test wires the child
 * objects into the behaviour by hand and compares their own active flags as one list, in the order
 * of the names array.
 */
#include "ui/widgets/info_buy_button_behaviour.hpp"

#include "tests/ui/ui_scene.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

TEST(InfoBuyButtonBehaviourTest, TheStateShowsItsPartsAndThePanelRestarts) {
    testing::UiScene stage;
    brindle::GameObject& go = stage.Element("Buy", {100, 100}, {200, 100});
    InfoBuyButtonBehaviour& buy = go.AddComponent<InfoBuyButtonBehaviour>();
    brindle::GameObject* parts[4];
    const char* names[4] = {"Glow", "CanBuy", "CanNotBuy", "NotEnough"};
    for (int i = 0; i < 4; ++i) parts[i] = &stage.Element(names[i], {0, 0}, {10, 10}, &go);
    buy.Glow = parts[0];
    buy.CanBuy = parts[1];
    buy.CanNotBuy = parts[2];
    buy.NotEnoughPanel = parts[3];
    stage.Live(go);
    auto shown = [&] {
        std::vector<bool> out;
        for (brindle::GameObject* p : parts) out.push_back(p->ActiveSelf());
        return out;
    };
    buy.SetState(false);
    EXPECT_FALSE(buy.IsCanBuy());
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
    buy.ShowEnoughPanel();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));
    // The panel is still active from the step before, so this also checks that a change of state
    // hides it.
    buy.SetState(true);
    EXPECT_TRUE(buy.IsCanBuy());
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
}

}  // namespace
}  // namespace brindlemark
