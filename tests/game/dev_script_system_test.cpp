/*
 * Checks both halves of the script player: turning script text into commands, and finding the
 * object on screen that a command names. Parsing is tried on plain text and on several files
 * joined into one run, where a command remembers its file and line and a block's two ends point at
 * each other. Searching is tried on a small canvas, where the answer depends on what a tap at that
 * point would hit. Parsing gives either the whole list or an error with an empty list.
 */
#include "game/dev_script_system.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/ui/ui_scene.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

using Op = DevScriptSystem::Op;

TEST(DevScriptSystemTest, ParsesCommandsAndNamesTheLineOfAFault) {
    const DevScriptSystem::Parsed good = DevScriptSystem::Parse(
        "# comment\n\nstep town\n  wait Hud/MapButton 5  # inline\ntap Mission1\nkey Escape\npass 1.5\n"
        "expect Gold/Value  1 250   gold\n");
    ASSERT_FALSE(good.Error) << *good.Error;
    ASSERT_EQ(good.Commands.size(), 6u);
    EXPECT_EQ(good.Commands[0].Kind, Op::Step);
    EXPECT_EQ(good.Commands[0].Argument, "town");
    EXPECT_EQ(good.Commands[1].Kind, Op::Wait);
    EXPECT_EQ(good.Commands[1].Argument, "Hud/MapButton");
    EXPECT_FLOAT_EQ(good.Commands[1].Seconds, 5.0f);
    EXPECT_EQ(good.Commands[1].Line, 4);
    EXPECT_FLOAT_EQ(good.Commands[2].Seconds, 60.0f) << "a tap waits a minute unless told";
    EXPECT_EQ(good.Commands[3].KeyCode, brindle::Key::Escape);
    EXPECT_FLOAT_EQ(good.Commands[4].Seconds, 1.5f);
    EXPECT_EQ(good.Commands[5].Kind, Op::Expect);
    EXPECT_EQ(good.Commands[5].Argument, "Gold/Value");
    EXPECT_EQ(good.Commands[5].Shows, "1 250 gold") << "the rest of the line, its spaces taken as one";

    // After the object a tap may have near with a second name, and then seconds: 30 must end up as
    // the time and not as part of a name.
    const DevScriptSystem::Parsed near = DevScriptSystem::Parse("tap Sector* near SquadStatus* 30\ntap near\n");
    ASSERT_FALSE(near.Error) << *near.Error;
    EXPECT_EQ(near.Commands[0].Argument, "Sector*");
    EXPECT_EQ(near.Commands[0].Near, "SquadStatus*");
    EXPECT_FLOAT_EQ(near.Commands[0].Seconds, 30.0f);
    EXPECT_EQ(near.Commands[1].Argument, "near") << "an object may be named near";
    EXPECT_TRUE(near.Commands[1].Near.empty());

    const DevScriptSystem::Parsed loop =
        DevScriptSystem::Parse("repeat 40 until Result/Close\n  tap Floor\n  pass 2\nend\nwait Result/Close\n");
    ASSERT_FALSE(loop.Error) << *loop.Error;
    ASSERT_EQ(loop.Commands.size(), 5u);
    EXPECT_EQ(loop.Commands[0].Kind, Op::Repeat);
    EXPECT_EQ(loop.Commands[0].Times, 40);
    EXPECT_EQ(loop.Commands[0].Argument, "Result/Close");
    // Partner is an index into Commands, not a line number: repeat is 0, tap 1, pass 2 and end 3,
    // so the pair holds 3 and 0.
    EXPECT_EQ(loop.Commands[0].Partner, 3u) << "the repeat knows its end";
    EXPECT_EQ(loop.Commands[3].Kind, Op::End);
    EXPECT_EQ(loop.Commands[3].Partner, 0u);

    struct Case {
        const char* text;
        const char* error;
    };
    // A fault in a block is reported where the block opens: an unclosed repeat at its own line, a
    // nested one at the inner repeat with the outer line named. A count of 0 is refused with the
    // same message as a word.
    const Case bad[] = {
        {"step\n", "line 1: 'step' takes one name"},
        {"step a\nwait\n", "line 2: 'wait' takes an object and optional seconds"},
        {"tap A -1\n", "line 1: bad seconds '-1'"},
        {"tap A 1 2\n", "line 1: 'tap' takes an object and optional seconds"},
        {"key F1\n", "line 1: unknown key 'F1' (Escape, Enter or Space)"},
        {"pass soon\n", "line 1: 'pass' takes seconds"},
        {"expect Gold/Value\n", "line 1: 'expect' takes an object and the text it shows"},
        {"step a\nrepeat 3 until Panel\ntap A\n", "line 2: 'repeat' without 'end'"},
        {"end\n", "line 1: 'end' without 'repeat'"},
        {"repeat many until Panel\nend\n", "line 1: 'repeat' takes a count and 'until OBJECT'"},
        {"repeat 0 until Panel\nend\n", "line 1: 'repeat' takes a count and 'until OBJECT'"},
        {"repeat 2 while Panel\nend\n", "line 1: 'repeat' takes a count and 'until OBJECT'"},
        {"repeat 2 until A\nrepeat 2 until B\nend\nend\n", "line 2: 'repeat' inside the block of line 1"},
        {"\n\njump A\n", "line 3: unknown command 'jump'"},
    };
    for (const Case& c : bad) {
        const DevScriptSystem::Parsed parsed = DevScriptSystem::Parse(c.text);
        // Asserted, not just expected, because the next check dereferences the error and reading
        // an empty optional is undefined.
        ASSERT_TRUE(parsed.Error) << c.text;
        EXPECT_EQ(*parsed.Error, c.error);
        EXPECT_TRUE(parsed.Commands.empty());
    }
}

TEST(DevScriptSystemTest, PlaysSeveralFilesOnInOneRunAndNamesTheFileOfAFault) {
    const brindle::testing::TempDir dir;
    const auto tutorial = dir.Write("tutorial.script", "step battle\nrepeat 3 until Close\ntap Floor\nend\n");
    const auto session = dir.Write("session.script", "step town\nrepeat 2 until Map\npass 1\nend\n");

    // The files play in the order given: commands 0 to 3 come from the first and 4 to 7 from the
    // second.
    const DevScriptSystem::Parsed run = DevScriptSystem::Load({tutorial, session});
    ASSERT_FALSE(run.Error) << *run.Error;
    ASSERT_EQ(run.Commands.size(), 8u);
    EXPECT_EQ(run.Commands[0].Script, "tutorial.script");
    EXPECT_EQ(run.Commands[4].Script, "session.script");
    EXPECT_EQ(run.Commands[4].Line, 1) << "lines count in each file";
    // Partners count through the whole run, so those of the second file are shifted by the four
    // commands before it: its repeat and end are 1 and 3 in the file but 5 and 7 here.
    EXPECT_EQ(run.Commands[1].Partner, 3u);
    EXPECT_EQ(run.Commands[5].Partner, 7u) << "the second file's block ends at its own end";
    EXPECT_EQ(run.Commands[7].Partner, 5u);

    const auto broken = dir.Write("broken.script", "step a\njump B\n");
    const DevScriptSystem::Parsed bad = DevScriptSystem::Load({tutorial, broken});
    ASSERT_TRUE(bad.Error);
    EXPECT_EQ(*bad.Error, "broken.script, line 2: unknown command 'jump'");
    // The first file has no fault, yet its commands are dropped too.
    EXPECT_TRUE(bad.Commands.empty());

    const DevScriptSystem::Parsed missing = DevScriptSystem::Load({tutorial, dir.Path() / "none.script"});
    ASSERT_TRUE(missing.Error);
    // A file that cannot be read is reported with its full path, whereas a fault inside a file
    // gives just the file name.
    EXPECT_EQ(*missing.Error, "cannot read the script " + (dir.Path() / "none.script").string());
}

TEST(DevScriptSystemTest, FindsTheObjectATapWouldReachByItsNameAndAncestors) {
    testing::UiScene ui;
    // Elements are placed by their centre, with y counted upwards. Hud spans 100 to 500 both ways
    // and Cover 0 to 600, so Cover, made later and drawn on top, hides Hud and its button
    // completely.
    brindle::GameObject& hud = ui.Element("Hud", {300, 300}, {400, 400});
    brindle::GameObject& hudClose = ui.Element("Close", {0, 0}, {100, 100}, &hud);
    brindle::GameObject& shop = ui.Element("Shop", {1200, 500}, {400, 400});
    brindle::GameObject& shopClose = ui.Element("Close", {0, 0}, {100, 100}, &shop);
    // A panel drawn over the interface's corner, as a loading screen or a window would be.
    brindle::GameObject& cover = ui.Element("Cover", {300, 300}, {600, 600});
    // Centred at x 3000, beyond the 1920 pixels the search is given, so it is active and uncovered
    // but out of reach.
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
    // Placed at y 500 from below, which is 1080 - 500 = 580 from the top.
    EXPECT_FLOAT_EQ(close->At.y, 580.0f) << "screen pixels count downwards";
    // Naming the ancestor does not help: the path matches, but a tap there would hit Cover.
    EXPECT_FALSE(find("Hud/Close"));
    EXPECT_FALSE(find("Far")) << "off the screen";
    // The star stands for the rest of a name and works in each part of the path.
    EXPECT_EQ(find("Sh*/Clo*")->Object, &shopClose);
    const auto all = DevScriptSystem::FindAllOnScreen(ui.scene, "Close", &ui.ui, 1920, 1080);
    ASSERT_EQ(all.size(), 1u) << "the covered one is left out here too";
    EXPECT_EQ(all[0].Object, &shopClose);
    // Shop is missing since its own Close button lies over its middle and takes the tap. Each name
    // carries its parent, which tells the two Close buttons apart.
    EXPECT_EQ(DevScriptSystem::TappableNames(ui.scene, &ui.ui, 1920, 1080),
              (std::vector<std::string>{"Shop/Close", "Canvas/Cover"}))
        << "named only where a tap reaches the object itself";

    // An inactive object is no longer hit, so what lay beneath it can be found after the next
    // frame.
    cover.SetActive(false);
    ui.Frame();
    const auto inHud = find("Hud/Close");
    ASSERT_TRUE(inHud);
    EXPECT_EQ(inHud->Object, &hudClose);
    EXPECT_TRUE(find("Hud")) << "a tap on its child reaches the panel too";
    // The object Close exists under Hud, but Shop is no ancestor of Hud, so the longer path must
    // fail.
    EXPECT_FALSE(find("Shop/Hud/Close"));
    // Switching off the parent is enough to hide its button.
    shop.SetActive(false);
    ui.Frame();
    EXPECT_FALSE(find("Shop/Close"));
}

// A text takes no taps: it is seen on its button, or where nothing is hit, but not under a window.
TEST(DevScriptSystemTest, SeesATextOnItsButtonButNotUnderAWindow) {
    testing::UiScene ui;
    brindle::GameObject& button = ui.Element("Button", {300, 300}, {400, 200});
    // Fills in the place and the text while the object is still under construction; Live follows
    // for the roots below. On the canvas the anchor is set to the lower-left corner, so that a
    // position means the same as for the other elements. The scene owns the object that is
    // returned.
    auto label = [&](const std::string& name, brindle::GameObject* parent, brindle::Vector2 at, std::string content) {
        brindle::GameObject& go = ui.scene.CreateUnderConstruction(name, parent);
        auto& rect = go.AddComponent<brindle::RectTransform>();
        rect.SizeDelta = {200, 60};
        if (parent == ui.canvas) rect.AnchorMin = rect.AnchorMax = {0, 0};
        rect.SetAnchoredPosition(at);
        go.AddComponent<brindle::Text>().SetText(std::move(content));
        return &go;
    };
    brindle::GameObject* onButton = label("Value", &button, {0, 0}, "<color=#FF0000>12</color>\n  gold ");
    brindle::GameObject* bare = label("Bare", ui.canvas, {1200, 300}, "loose");
    // Shares its centre with Bare and starts hidden, so the same text can be looked for first in
    // the open and then covered.
    brindle::GameObject& window = ui.Element("Window", {1200, 300}, {600, 600});
    window.SetActive(false);
    for (brindle::GameObject* root : {&button, bare, &window}) ui.Live(*root);
    ui.Frame();
    using Reach = DevScriptSystem::Reach;
    auto find = [&](const std::string& path, Reach reach) {
        return DevScriptSystem::FindOnScreen(ui.scene, path, &ui.ui, 1920, 1080, reach);
    };

    EXPECT_EQ(DevScriptSystem::ShownText(*onButton), "12 gold") << "markup off, white space as one space";
    EXPECT_FALSE(DevScriptSystem::ShownText(button)) << "no text at all";
    EXPECT_FALSE(find("Value", Reach::Tap)) << "a tap reaches the button, not its label";
    ASSERT_TRUE(find("Value", Reach::See));
    EXPECT_EQ(find("Value", Reach::See)->Object, onButton);
    EXPECT_TRUE(find("Bare", Reach::See)) << "nothing is hit there";
    // The last argument is a further condition on the object found: the label can be seen but
    // shows 12 gold, so a check for 13 gold leaves no result.
    const auto accepted = DevScriptSystem::FindOnScreen(
        ui.scene, "Value", &ui.ui, 1920, 1080, Reach::See,
        [](brindle::GameObject& o) { return DevScriptSystem::ShownText(o) == "13 gold"; });
    EXPECT_FALSE(accepted) << "the check on what it shows";

    window.SetActive(true);
    ui.Frame();
    // The point of Bare now hits the window, which is not one of its parents. Value is still seen,
    // as the hit there is the button it sits on.
    EXPECT_FALSE(find("Bare", Reach::See)) << "under the window";
    EXPECT_TRUE(find("Value", Reach::See));
}

}  // namespace
}  // namespace brindlemark
