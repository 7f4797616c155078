/*
 * Checks how the health panel turns health, maximum and healed amount into bar widths, and how its
 * healing overlay appears, fades and hides. The fixture builds the rect hierarchy by hand and
 * wires it into the panel's fields; SetHealth is then called directly and the rects are read back.
 * The fade moves on with scene ticks of 0.02 s, so elapsed time is the number of ticks times that
 * step.
 */
#include "ui/battle/health_panel_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

// A bar 400 units wide: fill, mask and green bar placed from the healing panel's left edge.
class HealthPanelBehaviourTest : public ::testing::Test {
protected:
    HealthPanelBehaviourTest() {
        brindle::GameObject& root = scene.CreateGameObject("HealthPanel");
        root.AddComponent<brindle::RectTransform>().SizeDelta = {420, 60};
        panel = &root.AddComponent<HealthPanelBehaviour>();
        fill = &leftEdged("Fill", root, 400);
        brindle::GameObject& healing = child("HealingPanel", root);
        leftEdged(healing, 400);
        // Starts hidden, so an overlay seen later was switched on by SetHealth.
        healing.SetActive(false);
        mask = &leftEdged("Mask", healing, 0);
        // A child of the mask, so it moves along with the mask unless the panel shifts it back.
        green = &leftEdged("Green", mask->GetGameObject(), 400);
        green->GetGameObject().AddComponent<brindle::Image>();
        panel->FillHealthBar = fill;
        panel->HealingPanel = &healing;
        panel->HealingMask = mask;
        panel->GreenBar = green;
    }

    brindle::GameObject& child(const char* name, brindle::GameObject& parent) {
        brindle::GameObject& go = scene.CreateGameObject(name);
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        return go;
    }
    brindle::RectTransform& leftEdged(brindle::GameObject& go, float width) {
        auto& rect = go.AddComponent<brindle::RectTransform>();
        // Both horizontal anchors sit on the parent's left edge, so SizeDelta.x is the width
        // itself; vertically the rect stretches with its parent.
        rect.AnchorMin = {0, 0};
        rect.AnchorMax = {0, 1};
        rect.Pivot = {0, 0.5f};
        rect.SizeDelta = {width, 0};
        return rect;
    }
    brindle::RectTransform& leftEdged(const char* name, brindle::GameObject& parent, float width) {
        return leftEdged(child(name, parent), width);
    }
    // The pivot is on the left edge, so the right edge minus the anchored position is the width.
    float fillWidth() const { return fill->OffsetMax().x - fill->AnchoredPosition().x; }
    bool overlayShown() const { return panel->HealingPanel.Get()->ActiveSelf(); }
    float greenAlpha() const { return green->GetGameObject().GetComponent<brindle::Image>()->Tint.a; }

    brindle::Scene scene;
    HealthPanelBehaviour* panel = nullptr;
    brindle::RectTransform* fill = nullptr;
    brindle::RectTransform* mask = nullptr;
    brindle::RectTransform* green = nullptr;
};

TEST_F(HealthPanelBehaviourTest, TheFillIsTheHealthsShareOfTheBarClamped) {
    struct Case {
        float health, max, width;
    };
    // 500 of 1000 gives half of 400, which is 200. Health above the maximum stops at 400, negative
    // health at 0, and a maximum of 0 must give an empty bar, not a division by zero.
    for (const Case& c :
         {Case{500, 1000, 200}, Case{1000, 1000, 400}, Case{1500, 1000, 400}, Case{-20, 1000, 0}, Case{10, 0, 0}}) {
        panel->SetHealth(c.health, c.max, 0);
        EXPECT_FLOAT_EQ(fillWidth(), c.width) << c.health << " of " << c.max;
        EXPECT_FALSE(overlayShown());
    }
}

TEST_F(HealthPanelBehaviourTest, AHealShowsTheGreenSpanAndFadesItOutInOneSecond) {
    panel->SetHealth(800, 1000, 300);
    ASSERT_TRUE(overlayShown());
    // The mask uncovers 500..800 of 1000; the green bar stays where the whole bar is.
    EXPECT_FLOAT_EQ(mask->AnchoredPosition().x, 200.0f);
    // In bar units 500/1000 * 400 = 200 is the left edge and 800/1000 * 400 = 320 the right one.
    EXPECT_FLOAT_EQ(mask->OffsetMax().x, 320.0f);
    // Cancels the mask's own offset of 200, which keeps the green bar aligned with the whole bar.
    EXPECT_FLOAT_EQ(green->AnchoredPosition().x, -200.0f);
    EXPECT_FLOAT_EQ(greenAlpha(), 1.0f);
    // 25 ticks of 0.02 s make 0.5 s, half of the fade.
    for (int i = 0; i < 25; ++i) scene.Tick(0.02f);
    EXPECT_NEAR(greenAlpha(), 0.5f, 0.01f);

    // A second heal restarts the fade from full.
    panel->SetHealth(900, 1000, 100);
    EXPECT_FLOAT_EQ(greenAlpha(), 1.0f);
    // 49 ticks reach 0.98 s, just before the end; the two after the check reach 1.02 s, so
    // rounding in the summed steps cannot decide the result.
    for (int i = 0; i < 49; ++i) scene.Tick(0.02f);
    EXPECT_TRUE(overlayShown());
    scene.Tick(0.02f);
    scene.Tick(0.02f);
    EXPECT_FALSE(overlayShown());

    // Damage hides a running overlay at once.
    panel->SetHealth(700, 1000, 200);
    // A healed amount of 0 marks this as a change without a heal, and it also stops the fade.
    panel->SetHealth(650, 1000, 0);
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(panel->Fading());
}

}  // namespace
}  // namespace brindlemark
