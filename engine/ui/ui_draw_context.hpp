#pragma once

#include "engine/core/color.hpp"
#include "engine/core/rect.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/image_mesh.hpp"
#include "engine/ui/ui_matrix.hpp"

namespace brindle {

class Texture;

/// Maps canvas world points to output pixels: x' = ScaleX x + OffsetX, y' = ScaleY y + OffsetY. A screen canvas
/// flips y (world y grows upwards, pixels downwards); a world canvas adds the camera's view.
struct UiScreenMapping {
    float ScaleX = 1;
    float OffsetX = 0;
    float ScaleY = -1;
    float OffsetY = 1080;
    Vector2 ToScreen(Vector2 world) const { return {world.x * ScaleX + OffsetX, world.y * ScaleY + OffsetY}; }
    /// The inverse (screen pixels to canvas world); a zero scale maps everything far away.
    Vector2 ToWorld(Vector2 screen) const {
        if (ScaleX == 0 || ScaleY == 0) return {1e30f, 1e30f};
        return {(screen.x - OffsetX) / ScaleX, (screen.y - OffsetY) / ScaleY};
    }
    /// The screen-pixel bounds of a rectangle given in local space under the `world` placement.
    PixelRect ScreenBounds(const Rect& local, const UiMatrix& world) const;
};

/// What a graphic needs to add its draw commands during a canvas pass.
class UiDrawContext {
public:
    UiDrawContext(DrawList& list, UiScreenMapping mapping) : list(list), mapping(mapping) {}

    /// Adds a mesh given in the element's local space. Quads go as single commands, other triangles as
    /// degenerate quads. A null texture fills with the colour; `source` (texels) is the part of the texture
    /// that uv 0..1 covers.
    void AddMesh(const UiMesh& mesh, const Texture* texture, PixelRect source, const UiMatrix& world, Color color);
    /// Adds the texture (all of it) stretched over a local rectangle.
    void AddRect(const Rect& local, const Texture* texture, const UiMatrix& world, Color color);

    /// Starts clipping to the screen bounds of a local rectangle until PopClip.
    void PushClip(const Rect& local, const UiMatrix& world);
    void PopClip() { list.PopClip(); }

    /// Output pixels per canvas world unit along x (for sharp text).
    float PixelScale(const UiMatrix& world) const;
    const UiScreenMapping& Mapping() const { return mapping; }
    DrawList& List() { return list; }

private:
    DrawVertex vertex(const UiVertex& v, PixelRect source, const UiMatrix& world) const;
    DrawList& list;
    UiScreenMapping mapping;
};

}  // namespace brindle
