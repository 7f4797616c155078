#pragma once

#include "engine/core/rect.hpp"
#include "engine/core/vector2.hpp"

#include <vector>

namespace brindle {

/// A point of an interface mesh: position in canvas units (y upwards) and the matching point of the sprite, as a
/// fraction of the sprite's width and height from its lower-left corner.
struct UiVertex {
    Vector2 Position;
    Vector2 Uv;
};

/// Triangles of one textured element.
struct UiMesh {
    std::vector<UiVertex> Vertices;
    /// Three per triangle, into Vertices.
    std::vector<int> Indices;
    void Clear() {
        Vertices.clear();
        Indices.clear();
    }
};

/// The 9-slice borders of a sprite, in sprite pixels.
struct SpriteBorder {
    float Left = 0;
    float Bottom = 0;
    float Right = 0;
    float Top = 0;
    bool IsZero() const { return Left == 0 && Bottom == 0 && Right == 0 && Top == 0; }
};

/// How a filled image shows its fill amount.
enum class FillMethod {
    /// Cut across the width, from the left side (origin 0) or the right side (origin 1).
    Horizontal,
    /// Cut across the height, from the bottom (origin 0) or the top (origin 1).
    Vertical,
    /// A sweep around the centre starting at the top, clockwise (or counter-clockwise).
    Radial360
};

/// Builds the meshes of images on plain values.
class ImageMesh {
public:
    /// The whole sprite stretched over the rectangle.
    static void Simple(const Rect& rect, UiMesh& out);
    /// Corners keep their size (border pixels x unitsPerPixel canvas units), edges stretch along one axis, the
    /// centre along both; borders that do not fit shrink in proportion. fillCenter off leaves the middle out.
    static void Sliced(const Rect& rect, Vector2 spritePixels, const SpriteBorder& border, float unitsPerPixel,
                       bool fillCenter, UiMesh& out);
    /// The part of the sprite that the fill amount (clamped to 0..1) uncovers; nothing at 0.
    static void Filled(const Rect& rect, FillMethod method, int origin, bool clockwise, float amount, UiMesh& out);
    /// A linear fill (Horizontal or Vertical) of a sprite with 9-slice borders: the sprite sliced over the part of
    /// rect that the amount (clamped to 0..1) uncovers, so its caps keep their size at any amount; nothing at 0.
    /// Parameters past amount as for Sliced.
    static void FilledSliced(const Rect& rect, FillMethod method, int origin, float amount, Vector2 spritePixels,
                             const SpriteBorder& border, float unitsPerPixel, bool fillCenter, UiMesh& out);
    /// The largest rectangle of the sprite's aspect inside rect, placed by the pivot (fractions of rect).
    static Rect PreserveAspect(const Rect& rect, Vector2 spriteSize, Vector2 pivot);
};

}  // namespace brindle
