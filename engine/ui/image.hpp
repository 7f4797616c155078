#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/i_layout_element.hpp"
#include "engine/ui/image_mesh.hpp"

#include <memory>
#include <string>

namespace brindle {

class SpriteLibrary;

/// How an image covers its rectangle.
enum class ImageType {
    /// The sprite stretched over the rectangle.
    Simple = 0,
    /// Nine slices: corners keep their size, edges and centre stretch (Border).
    Sliced = 1,
    /// Only the part that FillAmount uncovers (FillMethod).
    Filled = 2,
};

/// A sprite (or, without one, a solid rectangle of Tint) drawn in the element's rectangle. A sprite's size in
/// canvas units is its rectangle over its texels per unit; sliced images take the sprite's nine-slice borders.
///
/// The sprite may be named by its resource key (SpriteKey, "Sprite" in templates): it is loaded from the
/// container's SpriteLibrary at injection, or from the canvas system's before drawing, and again whenever the key
/// changes. A key that cannot be loaded shows the library's magenta placeholder and is reported with a warning
/// naming it.
class Image : public Graphic, public ILayoutElement, public IInjectable {
public:
    ImageType Type = ImageType::Simple;
    /// Resource key of the sprite ("Sprites/Ui/Panel"); empty for none.
    std::string SpriteKey;
    /// Sliced: draw the middle slice.
    bool FillCenter = true;
    /// Sliced: factor on the borders' size in canvas units.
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

    /// The sprite shown; none draws a solid rectangle.
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    /// Shows another sprite (none for a plain rectangle); the current SpriteKey counts as loaded.
    void SetSprite(std::shared_ptr<Sprite> value) {
        sprite = std::move(value);
        loadedKey = SpriteKey;
    }
    /// The sprite's size in canvas units (0 x 0 without a sprite).
    Vector2 SpriteSize() const;
    /// Resizes the rectangle to the sprite's size (nothing without a sprite).
    void SetNativeSize();

    void Draw(UiDrawContext& context, const UiMatrix& world, float alpha) override;
    /// Filled images take rays only where they show.
    bool HitsLocalPoint(Vector2 local) const override;

    float PreferredSize(int axis) const override;
    /// Takes the container's SpriteLibrary (when it has one) and loads SpriteKey from it.
    void Inject(Container& container) override;
    void PrepareDraw(SpriteLibrary* library) override;

private:
    void buildMesh(const Rect& rect, UiMesh& out) const;
    void loadKey(SpriteLibrary* library);
    std::shared_ptr<Sprite> sprite;
    std::string loadedKey;
    SpriteLibrary* sprites = nullptr;
    mutable UiMesh mesh;
};

}  // namespace brindle
