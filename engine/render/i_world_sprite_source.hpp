#pragma once

#include "engine/core/color.hpp"
#include "engine/core/vector3.hpp"

#include <string>
#include <vector>

namespace brindle {

class Sprite;
class SpriteLibrary;

/// One sprite drawn in the world by a component that shows many at once (trails, particle bursts): its pivot at
/// `Position` (world units; z sorts as for sprite renderers), scaled, turned by `Rotation` degrees about z and
/// tinted by `Tint`. The sprite must stay alive until the frame has been drawn (its source keeps it).
struct WorldSprite {
    const Sprite* Image = nullptr;
    Vector3 Position;
    float Scale = 1.0f;
    float Rotation = 0.0f;
    Color Tint = Color::White();
};

/// A scene component that draws a set of sprites in the world. The render system finds every such component on an
/// active object, sorts its sprites with the sprite renderers by the source's sorting layer and order (each sprite
/// then by its own z) and draws them through the main camera.
class IWorldSpriteSource {
public:
    virtual ~IWorldSpriteSource() = default;

    /// Loads the source's sprite by key when it has none yet (called before it is first drawn).
    virtual void ResolveSprites(SpriteLibrary& library) = 0;
    /// Appends what to draw this frame, oldest first.
    virtual void CollectSprites(std::vector<WorldSprite>& out) const = 0;
    /// The sorting layer's name and the order within it, as for SpriteRenderer.
    virtual const std::string& SortingLayerName() const = 0;
    virtual int SortingOrder() const = 0;
};

}  // namespace brindle
