/*
 * Checks that a health bar swaps its fill sprite by the slider's value, using the full sprite at
 * the maximum and the partial one below it.
 */
#include "ui/widgets/health_bar_behaviour.hpp"

#include "engine/ui/slider.hpp"
#include "tests/ui/ui_scene.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

TEST(HealthBarBehaviourTest, TheFillIsFullOnlyAtTheMaximum) {
    testing::UiScene stage;
    brindle::GameObject& go = stage.Element("Health", {100, 100}, {200, 30});
    brindle::GameObject& fill = stage.Element("Fill", {0, 0}, {200, 30}, &go);
    auto& slider = go.AddComponent<brindle::Slider>();
    HealthBarBehaviour& bar = go.AddComponent<HealthBarBehaviour>();
    bar.FillImage = fill.GetComponent<brindle::Image>();
    bar.PartFillSprite = "part";
    bar.FullFillSprite = "full";
    stage.Live(go);
    slider.SetRange(0, 100);
    const brindle::Image& image = *fill.GetComponent<brindle::Image>();
    struct Case {
        float value;
        const char* sprite;
    };
    // The value 99.5 out of 100 shows that nearly full is not rounded up, and the second 100 shows
    // that the full sprite comes back. The frame lets the bar react before the check.
    for (const Case& c : {Case{100, "full"}, Case{99.5f, "part"}, Case{100, "full"}}) {
        slider.SetValue(c.value);
        stage.Frame();
        EXPECT_EQ(image.SpriteKey, c.sprite) << c.value;
    }
}

}  // namespace
}  // namespace brindlemark
