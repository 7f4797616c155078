/*
 * Normalises a sprite's settings once, at creation, so that the accessors can hand out the
 * rectangle and divide by PixelsPerUnit without checks of their own.
 */
#include "engine/render/sprite.hpp"

#include <algorithm>

namespace brindle {

Sprite::Sprite(std::shared_ptr<Texture> texture, SpriteSettings settings)
    : texture(std::move(texture)), settings(std::move(settings)) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, SpriteSettings settings) {
    if (!texture) texture = Texture::Placeholder(settings.Name, 2, 2);
    const auto width = static_cast<float>(texture->Width());
    const auto height = static_cast<float>(texture->Height());
    PixelRect& r = settings.Rect;
    if (r.Width <= 0.0f || r.Height <= 0.0f) r = {0.0f, 0.0f, width, height};
    const float left = std::clamp(r.X, 0.0f, width);
    const float top = std::clamp(r.Y, 0.0f, height);
    // The lower bound is `left`, so the cut width cannot be negative: on a 64-texel texture, X -8
    // and Width 24 give 0 to 16, and X 70 gives 64 to 64, width 0.
    const float right = std::clamp(r.X + r.Width, left, width);
    const float bottom = std::clamp(r.Y + r.Height, top, height);
    r = {left, top, right - left, bottom - top};
    // The negated test also catches NaN, which `<= 0` would let through.
    if (!(settings.PixelsPerUnit > 0.0f)) settings.PixelsPerUnit = 1.0f;
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), std::move(settings)));
}

}  // namespace brindle
