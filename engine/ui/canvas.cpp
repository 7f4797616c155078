/*
 * Fits a screen-space canvas to the screen by computing a scale and writing it into the root's
 * rectangle and Transform. Awake makes sure the RectTransform exists before the first fit, and
 * later calls of ScreenResized redo everything from the new size.
 */
#include "engine/ui/canvas.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"

#include <cmath>

namespace brindle {

float Canvas::ScaleFor(Vector2 reference, float match, int width, int height) {
    if (width <= 0 || height <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float m = match < 0 ? 0.0f : (match > 1 ? 1.0f : match);
    const float logWidth = std::log2(static_cast<float>(width) / reference.x);
    const float logHeight = std::log2(static_cast<float>(height) / reference.y);
    // Blending logarithms treats doubling and halving alike: 3840x1080 against 1920x1080 with
    // match 0.5 gives logs 1 and 0, so the scale is 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

void Canvas::Awake() {
    if (!GetGameObject().GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
    const Transform* parent = GetTransform().Parent();
    // A canvas directly under another RectTransform is not fitted here, since fitting would
    // overwrite its anchors, size and placement.
    if (!parent || !parent->GetGameObject().GetComponent<RectTransform>()) ScreenResized(screenWidth, screenHeight);
}

void Canvas::ScreenResized(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    if (RenderMode != CanvasRenderMode::ScreenSpace) {
        scaleFactor = 1.0f;
        return;
    }
    scaleFactor = ScaleFor(ReferenceResolution, MatchWidthOrHeight, width, height);
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect) {
        rect->AnchorMin = rect->AnchorMax = {0.5f, 0.5f};
        rect->Pivot = {0.5f, 0.5f};
        // A 1280x720 screen at match 1 gives a scale of 2/3, so the rectangle is 1920x1080 units.
        rect->SizeDelta = {static_cast<float>(width) / scaleFactor, static_cast<float>(height) / scaleFactor};
    }
    Transform& transform = GetTransform();
    transform.SetLocalRotation(0);
    transform.SetLocalScale({scaleFactor, scaleFactor, 1});
    // The root is placed in the world, whatever the parent: world = screen pixels.
    transform.SetPosition({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f, 0});
}

}  // namespace brindle
