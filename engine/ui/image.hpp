#pragma once

#include <memory>
#include <string>

#include "engine/render/draw_list.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/i_layout_element.hpp"
#include "engine/ui/image_mesh.hpp"

namespace brindle {

class Texture;

/// How an image covers its rectangle.
enum class ImageType {
    /// The sprite stretched over the rectangle.
    Simple = 0,
    /// Nine slices: corners keep their size, edges and centre stretch (Border).
    Sliced = 1,
    /// Only the part that FillAmount uncovers (FillMethod).
    Filled = 2,
};

/// A sprite (or, without one, a solid rectangle of Tint) drawn in the element's rectangle. One sprite texel is
/// one canvas unit at PixelsPerUnitMultiplier 1.
class Image : public Graphic, public ILayoutElement {
public:
    ImageType Type = ImageType::Simple;
    /// Sliced: the border widths in sprite texels (left, bottom, right, top).
    SpriteBorder Border;
    /// Sliced: draw the middle slice.
    bool FillCenter = true;
    /// Sliced: canvas units per sprite texel of the borders.
    float PixelsPerUnitMultiplier = 1;
    /// Filled: how the fill shows.
    FillMethod Fill = FillMethod::Radial360;
    /// Filled: 0 left / bottom, 1 right / top (linear fills).
    int FillOrigin = 0;
    /// Filled, radial: the sweep's direction from the top.
    bool FillClockwise = true;
    /// Filled: 0 shows nothing, 1 the whole sprite.
    float FillAmount = 1;
    /// Simple and filled: keep the sprite's aspect inside the rectangle, placed by the pivot.
    bool PreserveAspect = false;

    /// The texture of the sprite; none draws a solid rectangle.
    const std::shared_ptr<Texture>& SpriteTexture() const { return texture; }
    /// The texels of the sprite inside its texture (an empty rect means the whole texture).
    PixelRect SpriteRect() const { return spriteRect; }
    /// Shows another sprite (none for a plain rectangle).
    void SetSprite(std::shared_ptr<Texture> spriteTexture, PixelRect rect = {});
    /// The sprite's size in texels (0 x 0 without a sprite).
    Vector2 SpriteSize() const;
    /// Resizes the rectangle to the sprite's size (nothing without a sprite).
    void SetNativeSize();

    void Draw(UiDrawContext& context, const UiMatrix& world, float alpha) override;
    /// Filled images take rays only where they show.
    bool HitsLocalPoint(Vector2 local) const override;

    float PreferredSize(int axis) const override;

private:
    void buildMesh(const Rect& rect, UiMesh& out) const;
    std::shared_ptr<Texture> texture;
    PixelRect spriteRect;
    mutable UiMesh mesh;
};

}  // namespace brindle
