/*
 * Turns a sprite and the element's rectangle into a triangle mesh and passes it, with the tint, to
 * the draw context. The sprite comes from SetSprite or from a key: Inject keeps the container's
 * library and loads at once, and PrepareDraw picks up later key changes, using the library it is
 * given when none was injected. Draw and HitsLocalPoint rebuild one shared mutable mesh through
 * buildMesh, so hits on filled images follow the drawn shape, and the two must not run at the same
 * time on one image.
 */
#include "engine/ui/image.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace brindle {
namespace {

// Twice the signed area of the triangle a, b, p: positive when p lies left of the line from a to b
// (y upwards), zero on the line.
float cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Accepts both windings, because clockwise and counter-clockwise radial fans wind in opposite
// ways. Points on an edge count as inside.
bool inTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

}  // namespace

Vector2 Image::SpriteSize() const {
    if (!sprite) return {};
    return {sprite->Width(), sprite->Height()};
}

// Without a library the key stays different from loadedKey, so PrepareDraw still loads it later.
void Image::Inject(Container& container) {
    sprites = container.TryResolve<SpriteLibrary>();
    if (sprites) loadKey(sprites);
}

void Image::PrepareDraw(SpriteLibrary* library) {
    if (SpriteKey != loadedKey) loadKey(sprites ? sprites : library);
}

// The key is marked as handled before the load is tried, so a missing library warns once per key
// change and not before every draw. Clearing the key drops the sprite, but a sprite set by
// SetSprite survives because that call records the current key.
void Image::loadKey(SpriteLibrary* library) {
    if (SpriteKey == loadedKey) return;
    loadedKey = SpriteKey;
    if (SpriteKey.empty()) {
        sprite = nullptr;
    } else if (library) {
        sprite = library->Get(SpriteKey);
    } else {
        Log::Warning("Image '" + GetGameObject().Name() + "': no sprite library to load '" + SpriteKey + "'");
        sprite = Sprite::Create(Texture::Placeholder(SpriteKey, 32, 32));
    }
}

// AnchorMax moves onto AnchorMin, so an element stretched between separate anchors gives up that
// stretch for a fixed size.
void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!sprite || !rect) return;
    rect->AnchorMax = rect->AnchorMin;
    rect->SizeDelta = SpriteSize();
}

float Image::PreferredSize(int axis) const {
    if (!sprite) return 0;
    return axis == 0 ? sprite->Width() : sprite->Height();
}

void Image::buildMesh(const Rect& rect, UiMesh& out) const {
    out.Clear();
    const RectTransform* rt = GetRectTransform();
    Rect area = rect;
    if (PreserveAspect && sprite && Type != ImageType::Sliced)
        area = ImageMesh::PreserveAspect(rect, SpriteSize(), rt ? rt->Pivot : Vector2{0.5f, 0.5f});
    switch (Type) {
        case ImageType::Simple:
            ImageMesh::Simple(area, out);
            break;
        case ImageType::Sliced:
            if (!sprite) {
                ImageMesh::Simple(area, out);
            } else {
                const SpriteBorder border{sprite->BorderLeft(), sprite->BorderBottom(), sprite->BorderRight(),
                                          sprite->BorderTop()};
                const PixelRect& texels = sprite->Rect();
                if (border.IsZero()) {
                    ImageMesh::Simple(area, out);
                } else {
                    // The factor turns border texels into canvas units: at 100 texels per unit and
                    // a multiplier of 1, a 20 texel border is 0.2 units wide.
                    ImageMesh::Sliced(area, {texels.Width, texels.Height}, border,
                                      PixelsPerUnitMultiplier / sprite->PixelsPerUnit(), FillCenter, out);
                }
            }
            break;
        case ImageType::Filled: {
            // Without a sprite the border is zero, and the IsZero test below then keeps the sliced
            // branch from dereferencing a null sprite.
            const SpriteBorder border = sprite ? SpriteBorder{sprite->BorderLeft(), sprite->BorderBottom(),
                                                              sprite->BorderRight(), sprite->BorderTop()}
                                               : SpriteBorder{};
            // A bar drawn with a sliced sprite: stretching the whole sprite over the filled part would blow its
            // rounded caps and margins up to the bar's length, so the fill starts far in from the bar's end.
            if (Fill != FillMethod::Radial360 && !border.IsZero()) {
                const PixelRect& texels = sprite->Rect();
                ImageMesh::FilledSliced(area, Fill, FillOrigin, FillAmount, {texels.Width, texels.Height}, border,
                                        PixelsPerUnitMultiplier / sprite->PixelsPerUnit(), FillCenter, out);
            } else {
                ImageMesh::Filled(area, Fill, FillOrigin, FillClockwise, FillAmount, out);
            }
            break;
        }
    }
}

void Image::Draw(UiDrawContext& context, const UiMatrix& world, float alpha) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Color color = DrawnColor(alpha);
    if (color.a <= 0) return;
    buildMesh(rt->LocalRect(), mesh);
    if (sprite) {
        context.AddMesh(mesh, &sprite->GetTexture(), sprite->Rect(), world, color);
    } else {
        context.AddMesh(mesh, nullptr, {}, world, color);
    }
}

// At a FillAmount of 0 the mesh is empty, so nothing is hit. The middle that FillCenter leaves out
// of a bar with borders takes no rays either.
bool Image::HitsLocalPoint(Vector2 local) const {
    if (!Graphic::HitsLocalPoint(local)) return false;
    if (Type != ImageType::Filled) return true;
    buildMesh(GetRectTransform()->LocalRect(), mesh);
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3)
        if (inTriangle(mesh.Vertices[mesh.Indices[i]].Position, mesh.Vertices[mesh.Indices[i + 1]].Position,
                       mesh.Vertices[mesh.Indices[i + 2]].Position, local))
            return true;
    return false;
}

}  // namespace brindle
