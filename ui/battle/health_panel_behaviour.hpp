#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {
class GameObject;
class Image;
class RectTransform;
}  // namespace brindle

namespace brindlemark {

/// The tower's health bar on the battle panel: a fill as wide as the health's share of the bar, and for a heal a
/// green overlay over the healed span that fades out over FADE_TIME seconds of the engine's frame time.
///
/// The fill and the mask are placed from the left edge of the healing panel (anchors and pivot on the left); the
/// green bar is a child of the mask as wide as the whole bar, so it stays in place while the mask uncovers the
/// healed span.
class HealthPanelBehaviour : public brindle::Component {
public:
    /// Seconds (engine frame time) of the green overlay's fade.
    static constexpr float FADE_TIME = 1.0f;

    // Set in the scene.
    /// The filled part of the bar.
    brindle::Ref<brindle::RectTransform> FillHealthBar;
    /// The healing overlay; its rectangle's width is the bar's width.
    brindle::Ref<brindle::GameObject> HealingPanel;
    /// Shows the healed span of the green bar.
    brindle::Ref<brindle::RectTransform> HealingMask;
    brindle::Ref<brindle::RectTransform> GreenBar;

    /// Shows health of maxHealth; healing > 0 is the part of health that a heal has just added.
    void SetHealth(float health, float maxHealth, float healing);

    /// True while the green overlay fades.
    bool Fading() const { return _fadeLeft > 0.0f; }

protected:
    void Update() override;

private:
    void hideOverlay();

    float _fadeLeft = 0.0f;
};

}  // namespace brindlemark
