#pragma once

#include "engine/core/vector2.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {

class GameObject;

/// Finds the world object under a screen point, for pointer events that no interface element takes.
class IWorldRaycaster {
public:
    virtual ~IWorldRaycaster() = default;
    /// The topmost world object under the point (output pixels, origin top-left, y downwards), or none.
    virtual Ref<GameObject> RaycastWorld(Vector2 screenPixel) = 0;
};

}  // namespace brindle
