#pragma once

#include <vector>

namespace brindle {

class Texture;

/// A colour multiplied into what is drawn: each channel 0..1, straight alpha. White opaque leaves a texture as it is.
struct DrawColor {
    float R = 1.0f;
    float G = 1.0f;
    float B = 1.0f;
    float A = 1.0f;
    friend bool operator==(const DrawColor&, const DrawColor&) = default;
};

/// A rectangle in screen pixels (origin at the top-left of the output, y downwards), or in texels (origin at the
/// top-left texel, y downwards), as its use says.
struct PixelRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The overlap of two rectangles; an empty (0-sized) rectangle when they do not meet.
PixelRect Intersect(const PixelRect& a, const PixelRect& b);

/// A point of a drawn quad: where it goes on screen (pixels, origin top-left, y downwards) and which point of the
/// texture it shows (in texels, origin at the texture's top-left corner: (Width, Height) is its bottom-right corner).
struct DrawVertex {
    float X = 0.0f;
    float Y = 0.0f;
    float U = 0.0f;
    float V = 0.0f;
};

/// One quad. Vertices go round the quad (0-1-2 and 0-2-3 are its two triangles), so a rotated, flipped or
/// sheared image is only a different choice of positions and texel points.
struct DrawCommand {
    /// The texture to show; none draws a solid fill in `Color`.
    const Texture* Image = nullptr;
    DrawVertex Vertices[4];
    /// Multiplied into every texel (or the fill colour itself).
    DrawColor Color;
    /// When set, nothing is drawn outside `Clip` (screen pixels).
    bool HasClip = false;
    PixelRect Clip;
};

/// The ordered list of quads of one frame or one layer (the world's sprites, the canvas). Later commands draw over
/// earlier ones. Producers: the sprite pass of RenderSystem and the UI canvas. The list stores plain texture
/// pointers: every texture must live until the list has been drawn.
///
/// Clipping nests: PushClip intersects the new rectangle with the current one, and every command added until the
/// matching PopClip takes the current clip.
class DrawList {
public:
    /// Removes every command and clip.
    void Clear();

    /// Adds an axis-aligned image: the texels `source` (texels; an empty source means the whole texture) stretched
    /// over `destination` (screen pixels). A null texture draws a fill.
    void AddImage(const Texture* image, PixelRect source, PixelRect destination, DrawColor color = {});

    /// Adds the texels `source` drawn over `destination` turned by `degrees` about the pivot (screen pixels;
    /// positive turns clockwise on screen, as y points down), mirrored in x and/or y within the destination.
    void AddRotatedImage(const Texture* image, PixelRect source, PixelRect destination, float pivotX, float pivotY,
                         float degrees, bool flipX = false, bool flipY = false, DrawColor color = {});

    /// Adds a solid rectangle.
    void AddFill(PixelRect destination, DrawColor color);

    /// Adds a ready quad; while a clip is pushed, the command's own clip (if any) is narrowed to it.
    void Add(const DrawCommand& command);

    /// Narrows drawing to `rect` (intersected with the current clip) until the matching PopClip.
    void PushClip(PixelRect rect);
    /// Ends the innermost clip; without one, nothing happens.
    void PopClip();
    /// True while some clip is pushed; `CurrentClip` is then the intersection of all of them.
    bool HasClip() const { return !clips.empty(); }
    PixelRect CurrentClip() const { return clips.empty() ? PixelRect{} : clips.back(); }

    const std::vector<DrawCommand>& Commands() const { return commands; }
    bool Empty() const { return commands.empty(); }

private:
    std::vector<DrawCommand> commands;
    std::vector<PixelRect> clips;
};

}  // namespace brindle
