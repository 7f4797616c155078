/*
 * Draws the widget demo screen and a small broken template, then checks pixels, the log and the
 * widgets themselves. The loader turns a template's JSON into a prototype and instantiates it into
 * the scene; the UI system fills a draw list from that scene, and an offscreen renderer turns the
 * list into a frame. pixel() and countNear() read the stored frame, so a test has to fill it
 * first, through draw() or from its own renderer.
 */
#include "engine/assets/asset_index.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/render/offscreen_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_type_registration.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace brindle {
namespace {

// Loads the widget demo screen from the game's assets and draws one frame of it offscreen at 1920 x 1080.
class WidgetDemoFrameTest : public ::testing::Test {
protected:
    // The UI types are registered before a template is parsed, and the sprite library is bound
    // before the scene gets an injector that draws on the container.
    WidgetDemoFrameTest()
        : assets(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"),
          texts(assets),
          sprites(assets),
          loader(registry, [this](std::string_view key) { return texts.ReadText(key, {".json"}); }),
          ui(scene) {
        registerEngineUiTypes(registry);
        container.BindInstance(sprites);
        scene.SetComponentInjector([this](Component& c) { container.InjectComponent(c); });
    }

    // Rows of 1920 texels follow one another: (40, 2) is texel 3880. The index isn't checked, so x
    // must stay below 1920 and y below 1080.
    Texel pixel(int x, int y) const { return frame[static_cast<size_t>(y) * 1920 + static_cast<size_t>(x)]; }
    // Compares red, green and blue and leaves alpha out. The difference may equal the tolerance:
    // for 0x2e = 46 and the default 6, values from 40 to 52 pass.
    static bool near(Texel t, const char* hex, int tolerance = 6) {
        const Color c = *Color::FromHex(hex);
        auto close = [tolerance](uint8_t v, float want) {
            return std::abs(v - static_cast<int>(want * 255 + 0.5f)) <= tolerance;
        };
        return close(t.R, c.r) && close(t.G, c.g) && close(t.B, c.b);
    }
    // x1 and y1 are exclusive.
    int countNear(int x0, int y0, int x1, int y1, const char* hex, int tolerance) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += near(pixel(x, y), hex, tolerance);
        return n;
    }
    // Draws without ticking the scene. The ASSERT macros return from the function, so it has to
    // stay void.
    void draw() {
        OffscreenRenderer renderer(1920, 1080);
        ASSERT_TRUE(renderer.Valid());
        DrawList list;
        ui.FillDrawList(list, 1920, 1080);
        renderer.Clear({0, 0, 0, 1});
        renderer.Draw(list);
        frame = renderer.ReadFrame();
        ASSERT_EQ(frame.size(), 1920u * 1080u);
    }

    // The order matters: texts, sprites, loader and ui are built on members declared above them,
    // and destruction runs in reverse, so ui goes before the scene it refers to.
    AssetIndex assets;
    TextResources texts;
    SpriteLibrary sprites;
    TypeRegistry registry;
    TemplateLoader loader;
    Container container;
    Scene scene;
    UiSystem ui;
    std::vector<Texel> frame;
};

TEST_F(WidgetDemoFrameTest, DrawsEveryWidgetWhereTheTemplatePutsIt) {
    std::string error;
    const auto prototype = loader.Load("Prefabs/Demo/WidgetDemo", &error);
    ASSERT_TRUE(prototype) << error;
    ASSERT_NE(loader.Instantiate(*prototype, scene), nullptr);
    scene.Tick(0.016f);
    draw();

    // Samples in output pixels (y downwards).
    struct Case {
        const char* what;
        int x, y;
        const char* color;
    };
    // The sample below the list's mask has to show the backdrop's own colour, the same as at (40,
    // 40), which tells that the button there was cut off.
    const Case cases[] = {
        {"backdrop", 40, 40, "#2e2c3b"},
        {"knight's armour behind the panels", 200, 872, "#7d8496"},
        {"sliced panel's middle", 500, 780, "#efe3c2"},
        {"dial inside the 30 % sweep", 877, 576, "#e8b43a"},
        {"dial outside the sweep", 766, 734, "#4a4e5c"},
        {"first grid button", 1300, 440, "#3a78b5"},
        {"fourth row clipped by the list's mask", 1300, 860, "#2e2c3b"},
        {"scrollbar handle", 1804, 440, "#e8b43a"},
    };
    for (const Case& c : cases) {
        const Texel t = pixel(c.x, c.y);
        EXPECT_TRUE(near(t, c.color)) << c.what << ": " << int(t.R) << "," << int(t.G) << "," << int(t.B);
    }
    // The bold Cyrillic title: ink letters with the colour-tagged word in crimson.
    EXPECT_GT(countNear(460, 240, 1140, 320, "#1b1a24", 40), 800);
    // The area holds 680 x 80 = 54400 pixels and more than 800 near each colour are asked for, so
    // small changes of glyph shape pass but a lost colour tag does not.
    EXPECT_GT(countNear(460, 240, 1140, 320, "#b3293a", 40), 800);
}

TEST_F(WidgetDemoFrameTest, TheRenderSystemDrawsTheCanvasAsItsOverlay) {
    OffscreenRenderer renderer(1920, 1080);
    RenderSystem render(renderer);
    // Bound before Create, which receives the container. This test runs its own UiSystem instead
    // of the fixture's ui and lets the tick draw in place of draw().
    container.BindInstance(render);
    std::unique_ptr<UiSystem> system = UiSystem::Create(scene, container);
    EXPECT_EQ(container.TryResolve<EventSystem>(), &system->Events());
    scene.AddSystem(*system);
    scene.AddSystem(render);
    const auto prototype = loader.Load("Prefabs/Demo/WidgetDemo");
    ASSERT_TRUE(prototype);
    GameObject* screen = loader.Instantiate(*prototype, scene);
    ASSERT_NE(screen, nullptr);
    scene.Tick(0.016f);
    frame = renderer.ReadFrame();
    ASSERT_EQ(frame.size(), 1920u * 1080u);
    EXPECT_TRUE(near(pixel(40, 40), "#2e2c3b"));
    EXPECT_TRUE(near(pixel(877, 576), "#e8b43a"));

    // A new key swaps the sprite before the next frame.
    Image* knight = screen->GetTransform().Find("Knight")->GetGameObject().GetComponent<Image>();
    const Sprite* before = knight->GetSprite().get();
    knight->SpriteKey = "Sprites/Demo/Coin";
    scene.Tick(0.016f);
    ASSERT_NE(knight->GetSprite(), nullptr);
    EXPECT_NE(knight->GetSprite().get(), before);
    EXPECT_FLOAT_EQ(knight->SpriteSize().x, 16);
    // Both systems are locals, while the scene is a fixture member that outlives them, so they
    // have to be taken out before this scope ends.
    scene.RemoveSystem(render);
    scene.RemoveSystem(*system);
}

TEST_F(WidgetDemoFrameTest, MissingSpriteShowsAPlaceholderAndNamesIt) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    const auto prototype = loader.Parse("Prefabs/Test/Broken", R"({
        "name": "Screen",
        "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "Icon", "components": [
            { "type": "RectTransform", "AnchoredPosition": [0, 0], "SizeDelta": [200, 200] },
            { "type": "Image", "Sprite": "Sprites/Ui/NoSuchIcon" } ] } ] })");
    ASSERT_TRUE(prototype);
    ASSERT_NE(loader.Instantiate(*prototype, scene), nullptr);
    draw();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sprites/Ui/NoSuchIcon") ||
                log.Contains(LogLevel::Warning, "sprites/ui/nosuchicon"));
    // A 200 x 200 icon around the screen's centre (960, 540) spans 860 to 1060 and 440 to 640, the
    // very area counted here.
    EXPECT_GT(countNear(860, 440, 1060, 640, "#ff00ff", 30), 1000);
    // The switch is static and would stay off for tests that run later in the same process.
    Log::SetConsoleEnabled(true);
}

TEST_F(WidgetDemoFrameTest, BadFieldsAreReportedWithTheirPlace) {
    Log::SetConsoleEnabled(false);
    struct Case {
        const char* json;
        const char* where;
    };
    // The expected place is a route through the JSON, with 0 as the index of the first component.
    // Content names an object that isn't in the template, and that is already refused while
    // parsing, before an instance is made.
    const Case cases[] = {
        {R"({"name": "S", "components": [ { "type": "Image", "Type": "Tiled" } ] })", "/components/0/Type"},
        {R"({"name": "S", "components": [ { "type": "Text", "FontSize": "big" } ] })", "/components/0/FontSize"},
        {R"({"name": "S", "components": [ { "type": "GridLayoutGroup", "Padding": [1, 2] } ] })",
         "/components/0/Padding"},
        {R"({"name": "S", "components": [ { "type": "ScrollRect", "Content": "Nowhere" } ] })",
         "/components/0/Content"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(loader.Parse("Prefabs/Test/Bad", c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
    Log::SetConsoleEnabled(true);
}

TEST_F(WidgetDemoFrameTest, ScrollViewOfTheDemoScrollsAndClonesKeepTheirReferences) {
    const auto prototype = loader.Load("Prefabs/Demo/WidgetDemo");
    ASSERT_TRUE(prototype);
    GameObject* screen = loader.Instantiate(*prototype, scene);
    ASSERT_NE(screen, nullptr);
    // Nothing ticks the scene here, so layout is run by hand before the scroll is sent.
    ui.UpdateLayout();
    GameObject* list =
        screen->GetTransform().Find("List") ? &screen->GetTransform().Find("List")->GetGameObject() : nullptr;
    ASSERT_NE(list, nullptr);
    ScrollRect* scroll = list->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->Content.Get(), nullptr);
    EXPECT_EQ(&scroll->Content->GetGameObject(), &list->GetTransform().Find("Content")->GetGameObject());

    ui.Events().Scroll(1500, 1080 - 400, {0, -1});
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-4);  // 60 units down: the whole 60-unit range

    GameObject* copy = loader.Clone(*screen);
    ASSERT_NE(copy, nullptr);
    ScrollRect* copiedScroll = copy->GetTransform().Find("List")->GetGameObject().GetComponent<ScrollRect>();
    // The clone's Content has to lead to the object under the copy; a reference carried over
    // unchanged would still point into the original screen.
    EXPECT_EQ(&copiedScroll->Content->GetGameObject(), &copy->GetTransform().Find("List/Content")->GetGameObject());
}

}  // namespace
}  // namespace brindle
