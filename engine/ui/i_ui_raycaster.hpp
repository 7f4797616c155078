#pragma once

#include "engine/core/vector2.hpp"
#include "engine/ui/ui_raycast_hit.hpp"

#include <vector>

namespace brindle {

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
