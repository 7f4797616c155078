#include "engine/app/application.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

using testing::TempDir;

// A headless run with a screenshot draws the scene's sprites (from the application's sprite library)
// through the main camera on the offscreen renderer, and writes the asked frame.
TEST(ApplicationRenderTest, HeadlessScreenshotShowsTheScenesSprites) {
    Log::SetConsoleEnabled(false);
    TempDir data;
    AppConfig config;
    config.Headless = true;
    config.DataDir = data.Path();
    config.AssetsDir = std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets";
    config.Frames = 3;
    config.Screenshot = (data.Path() / "shot.png").string();
    int framesWhenWritten = -1;
    RendererKind kind = RendererKind::None;
    {
        Application app(config);
        app.SetSceneBuilder([](Application& a) {
            GameObject& camera = a.GetScene().CreateUnderConstruction("Main Camera", nullptr);
            camera.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
            camera.AddComponent<Camera>().SetBackgroundColor(Color::Black());
            GameObject& tile = a.GetScene().CreateUnderConstruction("Tile", nullptr);
            tile.AddComponent<SpriteRenderer>().SetSprite("Sprites/Demo/GroundTile", a.Sprites());
            return std::vector<GameObject*>{&camera, &tile};
        });
        struct Probe : EngineSystem {
            Application* app;
            std::string path;
            int* written;
            RendererKind* kind;
            void EndFrame(Scene&) override {
                *kind = app->Renderer().Kind();
                if (*written < 0 && std::filesystem::exists(path)) *written = app->FrameCount();
            }
        };
        auto probe = std::make_unique<Probe>();
        probe->app = &app;
        probe->path = *config.Screenshot;
        probe->written = &framesWhenWritten;
        probe->kind = &kind;
        app.AddSystem(std::move(probe));
        ASSERT_EQ(app.Run(), 0);
        ASSERT_NE(app.GetRenderSystem(), nullptr);
        EXPECT_EQ(kind, RendererKind::Offscreen);
    }
    Log::SetConsoleEnabled(true);
    EXPECT_EQ(framesWhenWritten, 2);  // written during frame 3, seen at its end (frame count is bumped after it)
    auto shot = ImageFile::Load(*config.Screenshot, "shot");
    ASSERT_EQ(shot->Width(), 1920);
    ASSERT_EQ(shot->Height(), 1080);
    // The ground tile at the origin, 2 pixels per unit: its earth colour fills its lower middle.
    EXPECT_EQ(shot->At(960, 560), (Texel{0x8c, 0x5a, 0x3c, 255}));
    EXPECT_EQ(shot->At(10, 10), (Texel{0, 0, 0, 255}));
}

// A window size from the command line gives the headless frame that size, so other screen shapes can be looked at.
TEST(ApplicationRenderTest, TheWindowSizeSizesTheHeadlessFrame) {
    Log::SetConsoleEnabled(false);
    TempDir data;
    AppConfig config;
    config.Headless = true;
    config.DataDir = data.Path();
    config.AssetsDir = data.Path();
    config.Frames = 1;
    config.Screenshot = (data.Path() / "wide.png").string();
    config.WindowSize = std::make_pair(2560, 1080);
    {
        Application app(config);
        app.SetSceneBuilder([](Application&) { return std::vector<GameObject*>{}; });
        ASSERT_EQ(app.Run(), 0);
    }
    Log::SetConsoleEnabled(true);
    auto shot = ImageFile::Load(*config.Screenshot, "wide");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 2560);
    EXPECT_EQ(shot->Height(), 1080);
}

// The render system draws by the layers that the assets' layer list names; a broken list is named in the error log
// and the game still draws, every sprite in "Default".
TEST(ApplicationRenderTest, TheRenderSystemSortsByTheLayersOfTheAssets) {
    struct Case {
        const char* list;
        std::vector<std::string> names;
        const char* error;
    };
    const Case cases[] = {
        {R"(["Back", "Default", "Rooms"])", {"Back", "Default", "Rooms"}, nullptr},
        {R"(["Rooms", "Rooms"])", {"Default"}, "Settings/SortingLayers.json: /1: layer 'Rooms' is named twice"},
        {nullptr, {"Default"}, nullptr},
    };
    Log::SetConsoleEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "no list");
        TempDir data;
        TempDir assets;
        assets.Write("Sprites/Demo/Nothing.txt", "");
        if (c.list) assets.Write("Settings/SortingLayers.json", c.list);
        AppConfig config;
        config.Headless = true;
        config.DataDir = data.Path();
        config.AssetsDir = assets.Path();
        config.Frames = 1;
        LogCapture log;
        Application app(config);
        app.SetSceneBuilder([](Application&) { return std::vector<GameObject*>{}; });
        ASSERT_EQ(app.Run(), 0);
        ASSERT_NE(app.GetRenderSystem(), nullptr);
        EXPECT_EQ(app.GetRenderSystem()->Layers().Names(), c.names);
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        }
    }
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace brindle
