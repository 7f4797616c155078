#pragma once

#include "engine/core/color.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <string>

namespace brindle {

/// Draws a sprite at its object's world placement (position, rotation about z, scale), its pivot on the object's
/// position. The render system draws sprite renderers back to front by sorting layer, then `SortingOrder`, then
/// z (a greater z is farther and drawn earlier); ties keep the scene's depth-first order. Nothing is drawn while
/// it has no sprite, is disabled or its object is inactive.
class SpriteRenderer final : public Component {
public:
    /// The sprite shown (default none). Shared: the renderer keeps it alive.
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }

    /// The sorting layer's name (default "Default"; see SortingLayers).
    const std::string& SortingLayerName() const { return sortingLayer; }
    void SetSortingLayerName(std::string name) { sortingLayer = std::move(name); }

    /// Order within the layer; greater draws later, in front (default 0).
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    /// Mirror the sprite about its pivot: x (a left-facing figure faces right) and y.
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }

    /// Multiplied into the sprite's texels, alpha included (default opaque white).
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }

private:
    std::shared_ptr<Sprite> sprite;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Color color = Color::White();
};

}  // namespace brindle
