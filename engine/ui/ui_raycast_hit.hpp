#pragma once

#include "engine/core/vector2.hpp"
#include "engine/scene/ref.hpp"

#include <vector>

namespace brindle {

class GameObject;
class Graphic;

/// One element under a screen point.
struct UiRaycastHit {
    /// The object of the graphic that was hit.
    Ref<GameObject> Object;
    Ref<Graphic> Target;
    /// The point in the hit canvas's world space (screen canvases: pixels, y upwards).
    Vector2 WorldPosition;
};

/// Finds the interface elements under a screen point.
class IUiRaycaster {
public:
    virtual ~IUiRaycaster() = default;
    /// Every graphic that takes rays under the point (output pixels, origin top-left, y downwards), topmost
    /// first: higher canvases before lower ones, later-drawn elements before earlier ones.
    virtual std::vector<UiRaycastHit> RaycastAll(Vector2 screenPixel) = 0;
    /// The output's height in pixels (to turn y downwards into y upwards).
    virtual int ScreenHeight() const = 0;
};

}  // namespace brindle
