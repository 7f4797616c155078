/*
 * Checks that a tab control holds one tab instance at a time, built from a registered prefab and
 * parented to the host. The stage gets the prefabs as JSON texts, and the factory is injected and
 * the tabs registered before an index is set.
 */
#include "ui/widgets/tab_control_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "tests/support/stage.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

constexpr const char* TAB = R"({"name": "%", "components": [{"type": "RectTransform"}]})";

std::string tab(const std::string& name) {
    std::string text = TAB;
    text.replace(text.find('%'), 1, name);
    return text;
}

TEST(TabControlBehaviourTest, OneTabAtATimeAndBadIndicesIgnored) {
    const std::string first = tab("First");
    const std::string second = tab("Second");
    testing::Stage stage({{"Prefabs/UI/Tabs/First.json", first}, {"Prefabs/UI/Tabs/Second.json", second}});
    UiFactory factory(stage.Services());
    brindle::GameObject& host = stage.Scene.CreateGameObject("Host");
    TabControlBehaviour& tabs = host.AddComponent<TabControlBehaviour>();
    tabs.Inject(factory);
    tabs.RegisterTab("Tabs\\First");
    tabs.RegisterTab("Tabs\\Second");
    EXPECT_EQ(tabs.TabIndex(), -1);

    tabs.SetTabIndex(1);
    ASSERT_NE(tabs.ActiveTab(), nullptr);
    EXPECT_EQ(tabs.ActiveTab()->Name(), "Second");
    EXPECT_EQ(tabs.ActiveTab()->GetTransform().Parent(), &host.GetTransform());
    brindle::GameObject* shown = tabs.ActiveTab();

    // 1 is already shown, 2 is one past the two registered tabs and -1 is below the range; the
    // pointer check shows that the tab is not rebuilt.
    for (int ignored : {1, 2, -1}) {
        tabs.SetTabIndex(ignored);
        EXPECT_EQ(tabs.TabIndex(), 1);
        EXPECT_EQ(tabs.ActiveTab(), shown) << ignored;
    }

    // The Ref turns false as soon as the tab is destroyed, but the host's child count is checked
    // only after the flush.
    brindle::Ref<brindle::GameObject> old = shown;
    tabs.SetTabIndex(0);
    EXPECT_FALSE(old) << "the shown tab is destroyed";
    EXPECT_EQ(tabs.TabIndex(), 0);
    EXPECT_EQ(tabs.ActiveTab()->Name(), "First");
    stage.Scene.FlushDestroyed();
    EXPECT_EQ(host.GetTransform().ChildCount(), 1u);
}

}  // namespace
}  // namespace brindlemark
