#include "engine/render/sprite_trail.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/offscreen_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

constexpr float FRAME = 0.02f;

class SpriteTrailTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = &scene.CreateGameObject("Shot");
        trail = &object->AddComponent<SpriteTrail>();
        trail->Time = 0.09f;
        trail->MinDistance = 4.0f;
    }
    // Moves the object to x and runs one frame.
    void stepTo(float x) {
        object->GetTransform().SetPosition({x, 0.0f, 0.0f});
        scene.Tick(FRAME);
    }
    std::vector<float> xs() const {
        std::vector<float> out;
        for (const SpriteTrail::Point& point : trail->Points()) out.push_back(point.Position.x);
        return out;
    }

    Scene scene;
    GameObject* object = nullptr;
    SpriteTrail* trail = nullptr;
};

TEST_F(SpriteTrailTest, StampsWhereTheObjectWentAndForgetsThemAfterItsTime) {
    stepTo(0.0f);
    stepTo(2.0f);  // closer than MinDistance to the last stamp: none
    stepTo(5.0f);
    stepTo(10.0f);
    EXPECT_EQ(xs(), (std::vector<float>{0.0f, 5.0f, 10.0f}));
    // 0.09 s: the stamp left at 0 ages out after five frames, the others one by one after it.
    for (int i = 0; i < 2; ++i) stepTo(10.0f);
    EXPECT_EQ(xs(), (std::vector<float>{5.0f, 10.0f}));
    for (int i = 0; i < 3; ++i) stepTo(10.0f);
    // A still object leaves no stamp on its last one; once that one is gone it keeps one fresh stamp where it stands.
    EXPECT_EQ(xs(), (std::vector<float>{10.0f}));
    EXPECT_EQ(trail->Points().front().Age, 0.0f);
}

TEST_F(SpriteTrailTest, StopLetsTheTraceFadeAndClearDropsItAtOnce) {
    stepTo(0.0f);
    stepTo(10.0f);
    trail->Stop();
    stepTo(20.0f);
    EXPECT_EQ(xs(), (std::vector<float>{0.0f, 10.0f}));
    for (int i = 0; i < 5; ++i) stepTo(30.0f + 10.0f * static_cast<float>(i));
    EXPECT_TRUE(trail->Points().empty());

    trail->Play();
    stepTo(0.0f);
    stepTo(10.0f);
    trail->Clear();
    EXPECT_TRUE(trail->Points().empty());
    stepTo(20.0f);
    EXPECT_EQ(xs(), (std::vector<float>{20.0f}));
}

TEST_F(SpriteTrailTest, StandsStillWhileGameTimeIsStopped) {
    stepTo(0.0f);
    stepTo(10.0f);
    scene.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 20; ++i) stepTo(50.0f);
    EXPECT_EQ(xs(), (std::vector<float>{0.0f, 10.0f}));
    EXPECT_FLOAT_EQ(trail->Points().front().Age, FRAME);
}

TEST_F(SpriteTrailTest, AnObjectMadeInactiveLosesItsTrace) {
    stepTo(0.0f);
    stepTo(10.0f);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(trail->Points().empty()) << "a pooled shot used again must not draw its last flight";
}

TEST_F(SpriteTrailTest, TheRenderSystemDrawsTheStampsFadingTowardsTheEndColour) {
    OffscreenRenderer renderer{200, 100};
    RenderSystem system{renderer};
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(50.0f);
    camera.SetBackgroundColor(Color::Black());
    scene.AddSystem(system);

    trail->SetSprite(Sprite::Create(Texture::Filled("white", 4, 4, Texel{255, 255, 255, 255})));
    trail->StartScale = 1.0f;
    trail->EndScale = 1.0f;
    trail->StartColor = Color::White();
    trail->EndColor = Color::Black();
    stepTo(-40.0f);
    stepTo(0.0f);
    stepTo(40.0f);
    const std::vector<Texel> pixels = renderer.ReadFrame();
    auto at = [&](float x) {
        const Vector3 p = camera.WorldToScreenPoint({x, 0.0f, 0.0f});
        return pixels.at(static_cast<size_t>(p.y) * 200 + static_cast<size_t>(p.x));
    };
    // After the frame's own ageing: the newest stamp is fresh white, the older ones darker the older they are.
    EXPECT_EQ(at(40.0f).R, 255);
    EXPECT_GT(at(0.0f).R, at(-40.0f).R);
    EXPECT_GT(at(-40.0f).R, 0);
    EXPECT_EQ(at(-20.0f).R, 0) << "nothing between the stamps";
    scene.RemoveSystem(system);
}

}  // namespace
}  // namespace brindle
