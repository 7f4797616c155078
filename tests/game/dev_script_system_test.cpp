#include "game/dev_script_system.hpp"

#include "engine/scene/game_object.hpp"
#include "tests/ui/ui_scene.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

using Op = DevScriptSystem::Op;

TEST(DevScriptSystemTest, ParsesCommandsAndNamesTheLineOfAFault) {
    const DevScriptSystem::Parsed good = DevScriptSystem::Parse(
        "# comment\n\nstep town\n  wait Hud/MapButton 5  # inline\ntap Mission1\nkey Escape\npass 1.5\n");
    ASSERT_FALSE(good.Error) << *good.Error;
    ASSERT_EQ(good.Commands.size(), 5u);
    EXPECT_EQ(good.Commands[0].Kind, Op::Step);
    EXPECT_EQ(good.Commands[0].Argument, "town");
    EXPECT_EQ(good.Commands[1].Kind, Op::Wait);
    EXPECT_EQ(good.Commands[1].Argument, "Hud/MapButton");
    EXPECT_FLOAT_EQ(good.Commands[1].Seconds, 5.0f);
    EXPECT_EQ(good.Commands[1].Line, 4);
    EXPECT_FLOAT_EQ(good.Commands[2].Seconds, 60.0f) << "a tap waits a minute unless told";
    EXPECT_EQ(good.Commands[3].KeyCode, brindle::Key::Escape);
    EXPECT_FLOAT_EQ(good.Commands[4].Seconds, 1.5f);

    struct Case {
        const char* text;
        const char* error;
    };
    const Case bad[] = {
        {"step\n", "line 1: 'step' takes one name"},
        {"step a\nwait\n", "line 2: 'wait' takes an object and optional seconds"},
        {"tap A -1\n", "line 1: bad seconds '-1'"},
        {"tap A 1 2\n", "line 1: 'tap' takes an object and optional seconds"},
        {"key F1\n", "line 1: unknown key 'F1' (Escape, Enter or Space)"},
        {"pass soon\n", "line 1: 'pass' takes seconds"},
        {"\n\njump A\n", "line 3: unknown command 'jump'"},
    };
    for (const Case& c : bad) {
        const DevScriptSystem::Parsed parsed = DevScriptSystem::Parse(c.text);
        ASSERT_TRUE(parsed.Error) << c.text;
        EXPECT_EQ(*parsed.Error, c.error);
        EXPECT_TRUE(parsed.Commands.empty());
    }
}

TEST(DevScriptSystemTest, FindsTheObjectATapWouldReachByItsNameAndAncestors) {
    testing::UiScene ui;
    brindle::GameObject& hud = ui.Element("Hud", {300, 300}, {400, 400});
    brindle::GameObject& hudClose = ui.Element("Close", {0, 0}, {100, 100}, &hud);
    brindle::GameObject& shop = ui.Element("Shop", {1200, 500}, {400, 400});
    brindle::GameObject& shopClose = ui.Element("Close", {0, 0}, {100, 100}, &shop);
    // A panel drawn over the interface's corner, as a loading screen or a window would be.
    brindle::GameObject& cover = ui.Element("Cover", {300, 300}, {600, 600});
    brindle::GameObject& far = ui.Element("Far", {3000, 300}, {100, 100});
    for (brindle::GameObject* root : {&hud, &shop, &cover, &far}) ui.Live(*root);
    ui.Frame();
    auto find = [&](const std::string& path) {
        return DevScriptSystem::FindOnScreen(ui.scene, path, &ui.ui, 1920, 1080);
    };

    const auto close = find("Close");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->Object, &shopClose) << "the covered one is not on screen";
    EXPECT_FLOAT_EQ(close->At.x, 1200.0f);
    EXPECT_FLOAT_EQ(close->At.y, 580.0f) << "screen pixels count downwards";
    EXPECT_FALSE(find("Hud/Close"));
    EXPECT_FALSE(find("Far")) << "off the screen";
    EXPECT_EQ(find("Sh*/Clo*")->Object, &shopClose);

    cover.SetActive(false);
    ui.Frame();
    const auto inHud = find("Hud/Close");
    ASSERT_TRUE(inHud);
    EXPECT_EQ(inHud->Object, &hudClose);
    EXPECT_TRUE(find("Hud")) << "a tap on its child reaches the panel too";
    EXPECT_FALSE(find("Shop/Hud/Close"));
    shop.SetActive(false);
    ui.Frame();
    EXPECT_FALSE(find("Shop/Close"));
}

}  // namespace
}  // namespace brindlemark
