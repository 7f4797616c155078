#pragma once

#include "engine/core/vector2.hpp"
#include "engine/scene/ref.hpp"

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

}  // namespace brindle
