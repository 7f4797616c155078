/*
 * Converts health values into widths on the bar and runs the fade of the heal overlay. SetHealth
 * lays out the fill, the mask and the green bar at once and loads _fadeLeft; Update counts that
 * down and dims the green image until hideOverlay switches the panel off.
 */
#include "ui/battle/health_panel_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

namespace brindlemark {
namespace {

brindle::Image* greenImage(const brindle::Ref<brindle::RectTransform>& bar) {
    brindle::RectTransform* rect = bar.Get();
    return rect ? rect->GetGameObject().GetComponent<brindle::Image>() : nullptr;
}

}  // namespace

void HealthPanelBehaviour::SetHealth(float health, float maxHealth, float healing) {
    // std::clamp needs an upper bound that is not below the lower one, hence the floor of 0 under
    // maxHealth.
    health = std::clamp(health, 0.0f, std::max(maxHealth, 0.0f));
    brindle::GameObject* panel = HealingPanel.Get();
    brindle::RectTransform* panelRect = panel ? panel->GetComponent<brindle::RectTransform>() : nullptr;
    const float width = panelRect ? panelRect->Size().x : 0.0f;
    // A tower without health (no maximum) shows an empty bar rather than dividing by zero.
    const float unit = maxHealth > 0.0f ? width / maxHealth : 0.0f;
    if (brindle::RectTransform* fill = FillHealthBar.Get()) {
        const brindle::Vector2 right = fill->OffsetMax();
        fill->SetOffsetMax({fill->AnchoredPosition().x + health * unit, right.y});
    }
    if (healing <= 0.0f) {
        // A change without healing also cuts off a fade that is still running.
        hideOverlay();
        return;
    }
    if (panel) panel->SetActive(true);
    // With width 200, health 60 of 100 and healing 20, unit is 2: start is 120 - 40 = 80, the mask
    // spans 80 to 120, and the green bar sits at -80 inside it, back at the bar's left edge.
    const float start = health * unit - healing * unit;
    if (brindle::RectTransform* mask = HealingMask.Get()) {
        const brindle::Vector2 at = mask->AnchoredPosition();
        mask->SetAnchoredPosition({start, at.y});
        mask->SetOffsetMax({start + healing * unit, mask->OffsetMax().y});
    }
    if (brindle::RectTransform* green = GreenBar.Get())
        green->SetAnchoredPosition({-start, green->AnchoredPosition().y});
    // A new heal restarts the fade from full.
    if (brindle::Image* image = greenImage(GreenBar)) image->Tint = brindle::Color::White();
    _fadeLeft = FADE_TIME;
}

void HealthPanelBehaviour::Update() {
    if (_fadeLeft <= 0.0f) return;
    _fadeLeft -= GetScene().GetTime().DeltaTime();
    // Tested after the subtraction, so the alpha set below stays above 0.
    if (_fadeLeft <= 0.0f) {
        hideOverlay();
        return;
    }
    if (brindle::Image* image = greenImage(GreenBar)) image->Tint.a = _fadeLeft / FADE_TIME;
}

void HealthPanelBehaviour::hideOverlay() {
    _fadeLeft = 0.0f;
    if (brindle::GameObject* panel = HealingPanel.Get()) panel->SetActive(false);
}

}  // namespace brindlemark
