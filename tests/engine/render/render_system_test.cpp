/*
 * Renders small scenes into a 200 x 100 offscreen frame and compares single pixels, vertices and
 * counters with values worked out by hand. The fixture registers its render system with the scene,
 * so a tick draws a frame; the pixels are then read back and looked up by world position. Sprites
 * come from a helper that makes one object each, and a small overlay source records what the
 * system asked of it. The last two tests use a render system of their own, once with no camera and
 * once with a renderer that draws nothing.
 */
#include "engine/render/render_system.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/i_draw_list_source.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/render/offscreen_renderer.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace brindle {
namespace {

constexpr Texel kRed{255, 0, 0, 255};
constexpr Texel kGreen{0, 255, 0, 255};
constexpr Texel kBlue{0, 0, 255, 255};
constexpr Texel kMagenta{255, 0, 255, 255};

// A 200 x 100 offscreen frame; the camera at the origin shows 1 pixel per unit, so world (0, 0) is pixel
// (100, 50) and world y grows upwards.
class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& cameraObject = scene.CreateGameObject("Camera");
        cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
        camera = &cameraObject.AddComponent<Camera>();
        // The size is half the height of the view: 2 x 50 units over 100 pixel rows gives the one
        // pixel per unit that the expected positions rest on.
        camera->SetOrthographicSize(50.0f);
        camera->SetBackgroundColor(Color::Black());
        scene.AddSystem(system);
    }
    // Members are destroyed in reverse order, so the system goes before the scene. Taking it out
    // here keeps the scene from holding a system that is already gone.
    void TearDown() override { scene.RemoveSystem(system); }

    // With the default settings one texel is one unit and the pivot is the middle, so a sprite of
    // size 10 placed at x 0 covers -5..5.
    static std::shared_ptr<Sprite> solid(Texel colour, int size = 10) {
        return Sprite::Create(Texture::Filled("solid", size, size, colour));
    }
    // Returns the renderer so that a test can go on to flip, turn or disable the sprite in the
    // same statement. The sprite may be null.
    SpriteRenderer& place(std::shared_ptr<Sprite> sprite, Vector3 position, const std::string& name = "Sprite") {
        GameObject& object = scene.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }
    // at() reads the pixels stored here, so a change to the scene shows up in a check only after
    // another call.
    void frame() {
        scene.Tick(1.0f / 60.0f);
        pixels = renderer.ReadFrame();
    }
    // Screen y counts down from the top row, so world (-78, 15) is pixel (22, 35), index 35 * 200
    // + 22 = 7022. The point must lie inside the view: an x beyond the row would not address its
    // own pixel.
    Texel at(float worldX, float worldY) const {
        const Vector3 p = camera->WorldToScreenPoint({worldX, worldY, 0.0f});
        return pixels.at(static_cast<size_t>(p.y) * 200 + static_cast<size_t>(p.x));
    }

    Scene scene;
    OffscreenRenderer renderer{200, 100};
    // Keeps working with the renderer it is given, so it must be declared after it.
    RenderSystem system{renderer};
    Camera* camera = nullptr;
    std::vector<Texel> pixels;
};

TEST_F(RenderSystemTest, SortsByLayerThenOrderThenZ) {
    system.SetSortingLayers(SortingLayers({"Back", "Default", "Front"}));
    struct Side {
        const char* layer;
        int order;
        float z;
    };
    struct Case {
        const char* what;
        Side red, green;
        Texel front;
    };
    // Both sprites cover (0, 0), so the colour there tells which was drawn last. Red is always
    // created first, which is why green wins the tie, and the smaller z is the nearer one: green
    // at -5 covers red at 5.
    const Case cases[] = {
        {"layer beats order", {"Front", -5, 0}, {"Default", 9, 0}, kRed},
        {"layer beats order (back)", {"Back", 9, 0}, {"Default", -9, 0}, kGreen},
        {"order within a layer", {"Default", 1, 0}, {"Default", 0, 0}, kRed},
        {"nearer z in front", {"Default", 0, 5}, {"Default", 0, -5}, kGreen},
        {"order beats z", {"Default", 1, 5}, {"Default", 0, -5}, kRed},
        {"ties keep scene order", {"Default", 0, 0}, {"Default", 0, 0}, kGreen},
        {"unknown layer is Default", {"Nowhere", 1, 0}, {"Default", 0, 0}, kRed},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SpriteRenderer& red = place(solid(kRed), {0, 0, c.red.z});
        SpriteRenderer& green = place(solid(kGreen), {0, 0, c.green.z});
        red.SetSortingLayerName(c.red.layer);
        red.SetSortingOrder(c.red.order);
        green.SetSortingLayerName(c.green.layer);
        green.SetSortingOrder(c.green.order);
        frame();
        EXPECT_EQ(at(0, 0), c.front) << c.what;
        scene.Destroy(red.GetGameObject());
        scene.Destroy(green.GetGameObject());
        // Both sprites must be really gone before the next case, or they would take part in its
        // sorting at the same spot.
        scene.FlushDestroyed();
    }
    // The unknown name is reported, and only once.
    EXPECT_EQ(log.Count("Nowhere"), 1);
}

TEST_F(RenderSystemTest, PlacesSpritesByPivotScaleFlipAndRotation) {
    // 10 x 10 units: left half red, right half blue; pivot at the bottom-left corner.
    std::vector<Texel> halves;
    // i % 10 is the column, so all ten rows are alike and the checks do not depend on which row of
    // texels comes first.
    for (int i = 0; i < 100; ++i) halves.push_back(i % 10 < 5 ? kRed : kBlue);
    SpriteSettings settings;
    settings.PivotX = 0.0f;
    settings.PivotY = 0.0f;
    auto sprite = Sprite::Create(Texture::FromTexels("halves", 10, 10, halves), settings);

    place(sprite, {-80, 10, 0});                                          // spans x -80..-70, y 10..20
    place(sprite, {-50, 10, 0}).SetFlipX(true);                           // mirrored about the pivot: x -60..-50
    place(sprite, {-30, 10, 0}).GetTransform().SetLocalScale({2, 3, 1});  // x -30..-10, y 10..40
    place(sprite, {20, 10, 0}).GetTransform().SetRotation(90.0f);         // turned left: x 10..20, red at the bottom
    SpriteRenderer& tinted = place(sprite, {40, 10, 0});
    tinted.SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    frame();

    EXPECT_EQ(at(-78, 15), kRed);
    EXPECT_EQ(at(-72, 15), kBlue);
    EXPECT_EQ(at(-82, 15), (Texel{0, 0, 0, 255}));
    EXPECT_EQ(at(-58, 15), kBlue);
    EXPECT_EQ(at(-52, 15), kRed);
    // Undoing the scale gives (5 / 2, 25 / 3) = (2.5, 8.3) within the 10 x 10 sprite, in the red
    // half. The next point gives x 18 / 2 = 9, in the blue half.
    EXPECT_EQ(at(-25, 35), kRed);
    EXPECT_EQ(at(-12, 35), kBlue);
    // A quarter turn to the left takes the sprite's (x, y) to (20 - y, 10 + x), so this point is
    // column 2, red, and the next one column 8, blue.
    EXPECT_EQ(at(15, 12), kRed);
    EXPECT_EQ(at(15, 18), kBlue);
    // Half-transparent red over black is 255 * 0.5 = 127.5; the tolerance leaves room for rounding
    // in the blend.
    EXPECT_NEAR(at(42, 15).R, 128, 2);
    EXPECT_EQ(system.LastSpriteCount(), 5);
}

TEST_F(RenderSystemTest, SkipsHiddenAndOffscreenSprites) {
    // The first three are left out for their state: renderer disabled, object inactive, no sprite.
    // The fourth spans x 495..505, far outside the view's -100..100, so only the green one is
    // counted.
    place(solid(kRed), {0, 0, 0}).SetEnabled(false);
    place(solid(kRed), {10, 0, 0}).GetGameObject().SetActive(false);
    place(nullptr, {20, 0, 0});
    place(solid(kRed), {500, 0, 0});
    place(solid(kGreen), {-30, 0, 0});
    frame();
    EXPECT_EQ(system.LastSpriteCount(), 1);
    EXPECT_EQ(at(0, 0), (Texel{0, 0, 0, 255}));
    EXPECT_EQ(at(-30, 0), kGreen);
}

TEST_F(RenderSystemTest, DrawsDemoSpritesAndAPlaceholderForAMissingOne) {
    AssetIndex assets(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets");
    SpriteLibrary library(assets);
    LogCapture log;
    // The knight stands on its feet at (-50, -40); its body's stone-grey lies 22 units above its feet, 4 left of
    // its middle.
    place(library.Get("Sprites/Demo/Knight"), {-50, -40, 0});
    place(library.Get("Sprites/Demo/Coin"), {0, 30, 0});
    place(library.Get("Sprites/Demo/NoSuchSprite"), {50, 0, 0});
    frame();
    EXPECT_EQ(at(-54, -18), (Texel{0x7d, 0x84, 0x96, 255}));
    EXPECT_EQ(at(0, 30), (Texel{0xef, 0xe3, 0xc2, 255}));  // the coin's light stripe at its centre
    // This is 10 units to the right of where the sprite was placed, so the placeholder has to
    // reach at least that far.
    EXPECT_EQ(at(60, 0), kMagenta);
    // The warning names the key in its lower-case form, not as it was asked for.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sprites/demo/nosuchsprite"));
}

// Tells apart the two calls a frame can make, one to fill a list and one for a frame that is not
// drawn. Both note the size, so a test can check it in either case.
class FillSource : public IDrawListSource {
public:
    void FillDrawList(DrawList& list, int width, int height) override {
        seenWidth = width;
        seenHeight = height;
        ++filled;
        // Blue over the top-left 20 x 20 pixels. Overlays work in pixels from that corner, not in
        // world units.
        list.AddFill({0, 0, 20, 20}, {0, 0, 1, 1});
    }
    void SkipFrame(int width, int height) override {
        seenWidth = width;
        seenHeight = height;
        ++skipped;
    }
    int seenWidth = 0;
    int seenHeight = 0;
    int filled = 0;
    int skipped = 0;
};

TEST_F(RenderSystemTest, OverlaysDrawOverTheWorldAndScreenshotsWriteTheAskedFrame) {
    place(solid(kRed, 400), {0, 0, 0});  // covers the whole frame
    FillSource overlay;
    system.AddOverlay(overlay);
    // Added twice on purpose: the single removal further down must leave no overlay behind.
    system.AddOverlay(overlay);
    // The process id keeps test runs at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() / ("brindle_shot_" + std::to_string(::getpid()) + ".png");
    // Asks for the second frame, so the file must be missing after the first and there after the
    // second.
    system.RequestScreenshot(path.string(), 2);
    frame();
    EXPECT_FALSE(std::filesystem::exists(path));
    frame();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(overlay.seenWidth, 200);
    EXPECT_EQ(overlay.seenHeight, 100);
    auto shot = ImageFile::Load(path.string(), "shot");
    std::filesystem::remove(path);
    ASSERT_EQ(shot->Width(), 200);
    EXPECT_EQ(shot->At(5, 5), kBlue);
    EXPECT_EQ(shot->At(100, 50), kRed);

    system.RemoveOverlay(overlay);
    frame();
    // Read by index because the overlay's place is in pixels: column 5 of row 5 was blue and shows
    // the world again.
    EXPECT_EQ(pixels[5 * 200 + 5], kRed);
    EXPECT_EQ(system.FrameCount(), 3);
}

TEST_F(RenderSystemTest, UnturnedSpritesStartOnWholePixels) {
    // The middle is at pixel (100.3, 49.6) and the corner 5 less each way. Rounding gives (95,
    // 45), and the opposite corner (105, 55) shows that the size stays 10.
    place(solid(kRed), {0.3f, 0.4f, 0});                                    // corner at pixel (95.3, 44.6)
    place(solid(kRed), {0.3f, 0.4f, 0}).GetTransform().SetRotation(45.0f);  // turned: left as it is
    // The list is built without a tick here, so the camera has to be told the screen size first.
    camera->SetScreenSize(200, 100);
    DrawList list;
    ASSERT_EQ(system.BuildWorldList(scene, *camera, list), 2);
    const DrawVertex* snapped = list.Commands()[0].Vertices;
    EXPECT_FLOAT_EQ(snapped[0].X, 95.0f);
    EXPECT_FLOAT_EQ(snapped[0].Y, 45.0f);
    EXPECT_FLOAT_EQ(snapped[2].X, 105.0f);
    EXPECT_FLOAT_EQ(snapped[2].Y, 55.0f);
    // The turned corners lie at x 100.3 or about 7.07 to either side of it, none of them a whole
    // number.
    EXPECT_NE(list.Commands()[1].Vertices[0].X, std::nearbyint(list.Commands()[1].Vertices[0].X));
}

TEST_F(RenderSystemTest, WithoutACameraOnlyOverlaysAreDrawn) {
    // These locals hide the fixture's members of the same names. This scene has no camera, so its
    // sprite must not be counted or drawn.
    Scene scene;
    OffscreenRenderer renderer(20, 20);
    RenderSystem system(renderer);
    FillSource overlay;
    system.AddOverlay(overlay);
    scene.AddSystem(system);
    scene.CreateGameObject("Sprite").AddComponent<SpriteRenderer>().SetSprite(
        Sprite::Create(Texture::Filled("red", 50, 50, kRed)));
    scene.Tick(0.02f);
    const auto pixels = renderer.ReadFrame();
    EXPECT_EQ(pixels[0], kBlue);
    EXPECT_EQ(system.LastSpriteCount(), 0);
    scene.RemoveSystem(system);
}

// Headless without a screenshot: the frame is not built, but sizes still follow the output.
TEST_F(RenderSystemTest, ARendererThatDrawsNothingIsGivenNothingToDraw) {
    NullRenderer none(640, 360);
    RenderSystem headless(none);
    FillSource overlay;
    headless.AddOverlay(overlay);
    // Only one system may drive the camera here, or the fixture's 200 x 100 output would compete
    // with the 640 x 360 one.
    scene.RemoveSystem(system);
    scene.AddSystem(headless);
    place(solid(kRed), {0, 0, 0});
    scene.Tick(0.02f);
    EXPECT_EQ(headless.FrameCount(), 1);
    EXPECT_EQ(headless.LastSpriteCount(), 0);
    EXPECT_EQ(overlay.filled, 0);
    // The overlay is told that the frame was skipped instead of being asked to fill it, and still
    // learns the output size.
    EXPECT_EQ(overlay.skipped, 1);
    EXPECT_EQ(overlay.seenWidth, 640);
    EXPECT_EQ(overlay.seenHeight, 360);
    EXPECT_EQ(camera->PixelWidth(), 640) << "game code reads the screen's proportions from the camera";
    EXPECT_EQ(camera->PixelHeight(), 360);
    scene.RemoveSystem(headless);
    // Put back because TearDown removes it.
    scene.AddSystem(system);
}

}  // namespace
}  // namespace brindle
