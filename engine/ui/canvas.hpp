#pragma once

#include "engine/core/vector2.hpp"
#include "engine/scene/component.hpp"

namespace brindle {

/// How a canvas reaches the screen.
enum class CanvasRenderMode {
    /// Drawn over the world in screen pixels, scaled from the reference resolution.
    ScreenSpace = 0,
    /// Placed in the world like a sprite: one canvas unit is WorldUnitsPerUnit world units, drawn through the
    /// camera (damage numbers, squad widgets).
    WorldSpace = 1,
};

/// The root of a tree of interface elements. Its object also carries the root RectTransform.
///
/// Screen space: the canvas scale is (screen width / 1920)^(1 - m) x (screen height / 1080)^m with m =
/// MatchWidthOrHeight; the default m = 1 matches the height, so a wider screen than 16:9 gets more canvas width
/// (landscape play keeps every element's height and the full vertical layout). The root rectangle is the screen in
/// canvas units (screen size / scale), its Transform sits at the screen's centre with that scale, so world
/// positions of elements are screen pixels, y upwards from the lower-left corner.
///
/// World space: the root RectTransform keeps its own size and the Transform its place in the world. Its elements
/// take no pointer rays unless TakesPointerRays is set, so status bars and damage numbers never swallow a tap meant
/// for the world beneath them.
///
/// A Canvas below another Canvas is treated as an ordinary element of the outer one.
class Canvas : public Component {
public:
    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpace;
    /// The resolution the screens are authored for, in canvas units.
    Vector2 ReferenceResolution{1920, 1080};
    /// 0 matches the width, 1 the height, in between a logarithmic blend.
    float MatchWidthOrHeight = 1.0f;
    /// Canvases draw in ascending order (later on top); equal orders keep scene order.
    int SortingOrder = 0;
    /// World space: world units per canvas unit.
    float WorldUnitsPerUnit = 1.0f;
    /// World space: whether its elements take pointer rays (screen canvases always do).
    bool TakesPointerRays = false;

    /// Canvas units to screen pixels (screen space), as of the last ScreenResized.
    float ScaleFactor() const { return scaleFactor; }
    /// Fits a screen canvas to a screen of that size in pixels: scale, root rectangle and Transform. Nothing for
    /// world canvases. The canvas system calls it each pass.
    void ScreenResized(int width, int height);
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }

    /// The scale for a screen of that size (see the class comment).
    static float ScaleFor(Vector2 reference, float match, int width, int height);

protected:
    void Awake() override;

private:
    float scaleFactor = 1.0f;
    int screenWidth = 1920;
    int screenHeight = 1080;
};

}  // namespace brindle
