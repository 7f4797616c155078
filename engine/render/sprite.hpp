#pragma once

#include "engine/render/draw_list.hpp"
#include "engine/render/texture.hpp"

#include <memory>
#include <string>

namespace brindle {

/// Creation parameters of a sprite.
struct SpriteSettings {
    /// Name for log lines and lookups (normally the resource key).
    std::string Name;
    /// The texels it shows (origin at the texture's top-left, y downwards); empty means the whole texture.
    PixelRect Rect;
    /// The point the sprite is placed and turned by, as fractions of its rectangle from the bottom-left corner
    /// (world convention, y upwards): (0.5, 0.5) is the centre, (0.5, 0) the middle of the bottom edge.
    float PivotX = 0.5f;
    float PivotY = 0.5f;
    /// Texels per world unit (world sprites) or per canvas unit (UI images). 1 unless the art says otherwise.
    float PixelsPerUnit = 1.0f;
    /// Nine-slice borders in texels (left, bottom, right, top) for sliced UI images; 0 for none.
    float BorderLeft = 0.0f;
    float BorderBottom = 0.0f;
    float BorderRight = 0.0f;
    float BorderTop = 0.0f;
};

/// A rectangle of a texture with a pivot and a scale: what a sprite renderer or a UI image shows. Immutable once
/// made; shared by `std::shared_ptr` (it keeps its texture alive).
class Sprite {
public:
    /// A sprite over `texture` (which must not be null). A rectangle reaching outside the texture is cut to it; a
    /// PixelsPerUnit of 0 or less becomes 1.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SpriteSettings settings = {});

    const std::string& Name() const { return settings.Name; }
    /// The texture; also reachable for changing its filter (`Texture::SetFilter`).
    Texture& GetTexture() const { return *texture; }
    const std::shared_ptr<Texture>& SharedTexture() const { return texture; }
    /// In texels, origin top-left.
    const PixelRect& Rect() const { return settings.Rect; }
    float PivotX() const { return settings.PivotX; }
    float PivotY() const { return settings.PivotY; }
    float PixelsPerUnit() const { return settings.PixelsPerUnit; }
    float BorderLeft() const { return settings.BorderLeft; }
    float BorderBottom() const { return settings.BorderBottom; }
    float BorderRight() const { return settings.BorderRight; }
    float BorderTop() const { return settings.BorderTop; }
    /// Size in world (or canvas) units: the rectangle divided by PixelsPerUnit.
    float Width() const { return settings.Rect.Width / settings.PixelsPerUnit; }
    float Height() const { return settings.Rect.Height / settings.PixelsPerUnit; }
    /// The texture is the stand-in for an image that could not be loaded.
    bool IsPlaceholder() const { return texture->IsPlaceholder(); }

private:
    Sprite(std::shared_ptr<Texture> texture, SpriteSettings settings);

    std::shared_ptr<Texture> texture;
    SpriteSettings settings;
};

}  // namespace brindle
