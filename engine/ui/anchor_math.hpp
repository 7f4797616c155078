#pragma once

#include "engine/core/rect.hpp"
#include "engine/core/vector2.hpp"

namespace brindle {

/// Where an element's pivot lands and how large it is, in its parent's local space.
struct AnchoredPlacement {
    /// The element's pivot relative to the parent's pivot, in canvas units.
    Vector2 LocalPosition;
    /// The element's width and height, in canvas units.
    Vector2 Size;
};

/// The anchor arithmetic of rectangle transforms, on plain values.
///
/// A parent rectangle is given in the parent's local space (its pivot at the origin, y upwards). Anchors are
/// fractions of the parent's rectangle; the anchored position is the offset of the element's pivot from the
/// reference point that the pivot picks inside the anchor rectangle; the size delta is what the element adds to
/// the anchor rectangle's size.
class AnchorMath {
public:
    static AnchoredPlacement Place(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                   Vector2 anchoredPosition, Vector2 sizeDelta);
    /// The anchored position that puts the element's pivot at a local position of the parent.
    static Vector2 AnchoredPositionFor(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                       Vector2 localPosition);
    /// The element's own rectangle in its local space: (-pivot x size, size).
    static Rect LocalRect(Vector2 pivot, Vector2 size);
};

}  // namespace brindle
