#pragma once

#include "engine/core/color.hpp"
#include "engine/di/i_injectable.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace brindle {

class SpriteLibrary;
class TypeRegistry;

/// Draws a sprite at its object's world placement (position, rotation about z, scale), its pivot on the object's
/// position. The render system draws sprite renderers back to front by sorting layer, then `SortingOrder`, then
/// z (a greater z is farther and drawn earlier); ties keep the scene's depth-first order. Nothing is drawn while
/// it has no sprite, is disabled or its object is inactive.
///
/// Templates name the sprite by its resource key (field "sprite"); the sprite itself is loaded from the
/// container's SpriteLibrary when the component is injected, or by the render system before it is first drawn.
/// Copies carry the key, so a sprite made in code under a name that is not a resource does not survive copying.
class SpriteRenderer final : public Component, public IInjectable {
public:
    /// The sprite shown (default none). Shared: the renderer keeps it alive. Setting it also sets the key to the
    /// sprite's name.
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);

    /// The resource key of the sprite ("Sprites/Demo/Knight"); empty for none.
    const std::string& SpriteKey() const { return spriteKey; }
    /// Shows the sprite of a key from the library (a missing one shows the library's placeholder).
    void SetSprite(std::string_view key, SpriteLibrary& library);
    /// Loads the sprite of the key when there is a key and no sprite yet.
    void ResolveSprite(SpriteLibrary& library);

    /// Resolves the sprite when the container holds a SpriteLibrary.
    void Inject(Container& container) override;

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
    friend void registerRenderTypes(TypeRegistry& registry);

    std::string spriteKey;
    std::shared_ptr<Sprite> sprite;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Color color = Color::White();
};

}  // namespace brindle
