/*
 * Checks that a border sprite is scaled to the screen and that its alpha moves by one unit a
 * second in real time, up when activated and down when deactivated. The renderer is disabled once
 * the alpha is back at zero.
 */
#include "ui/widgets/vignetting_script.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "tests/ui/ui_scene.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

TEST(VignettingScriptTest, StretchedToTheScreenAndFadedOnRealTime) {
    testing::UiScene stage;
    brindle::GameObject& go = stage.scene.CreateUnderConstruction("Border", nullptr);
    auto& renderer = go.AddComponent<brindle::SpriteRenderer>();
    VignettingScript& border = go.AddComponent<VignettingScript>();
    border.SetScreenSize(2340, 1080);
    stage.Live(go);
    stage.scene.GetTime().SetTimeScale(0);  // the tactical pause stops game time; the fade goes on
    stage.Frame(0.1f);
    // 2340 / 1920 = 1.21875 across, while the height of 1080 keeps a scale of 1.
    EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().x, 1.21875f);
    EXPECT_FLOAT_EQ(go.GetTransform().LocalScale().y, 1.0f);

    renderer.SetColor({1, 1, 1, -0.5f});
    border.SetActive(true);
    EXPECT_FLOAT_EQ(renderer.GetColor().a, 0.0f) << "a negative alpha starts from 0";
    // Steps of 1/8 s add up exactly.
    for (int i = 0; i < 4; ++i) stage.Frame(0.125f);
    EXPECT_FLOAT_EQ(renderer.GetColor().a, 0.5f);
    border.SetActive(false);
    for (int i = 0; i < 3; ++i) stage.Frame(0.125f);
    // Three steps down from 0.5: 0.5 - 3 * 0.125 = 0.125, so one more step reaches zero.
    EXPECT_FLOAT_EQ(renderer.GetColor().a, 0.125f);
    EXPECT_TRUE(renderer.Enabled());
    stage.Frame(0.125f);
    EXPECT_FALSE(renderer.Enabled()) << "faded out after another half second";
    stage.Frame(0.125f);
    EXPECT_FLOAT_EQ(renderer.GetColor().a, 0.0f) << "at rest";
}

}  // namespace
}  // namespace brindlemark
