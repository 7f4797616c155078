#pragma once

#include "engine/core/rect.hpp"
#include "engine/core/vector2.hpp"
#include "engine/core/vector3.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/ui_parts.hpp"

#include <array>
#include <cstdint>

namespace brindle {

class Transform;
class TypeRegistry;

/// The rectangle of an interface element, placed against its parent's rectangle. Sizes and positions are in
/// canvas units (the parent's local space); y grows upwards.
///
/// Anchors are fractions of the parent's rectangle (min = max pins the element to one point, min != max stretches
/// it); the pivot is the element's own reference point as fractions of its size; the anchored position is the
/// pivot's offset from the anchor reference point; the size delta is added to the anchor rectangle's size.
///
/// The element's Transform follows: Apply writes the pivot's place into the Transform's local x and y (z kept).
/// When other code has moved the Transform since (a drag, a tween), Apply first adopts that place as the new
/// anchored position, so both ways of moving an element agree. Canvases apply every element each pass; call
/// Apply yourself only to read world corners at once after a change.
///
/// A RectTransform whose object carries a Canvas belongs to that canvas: the canvas sets its size and Transform.
/// An element whose parent has no RectTransform is placed against an empty rectangle at the parent's origin.
class RectTransform : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 SizeDelta{100, 100};

    /// The pivot's offset from the anchor reference point (see the class comment on Transform moves).
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// The lower-left corner's offset from the lower-left anchor, in canvas units (for stretched elements: the
    /// inset from the parent's edges, positive inwards on the left and bottom).
    Vector2 OffsetMin() const;
    /// Moves the lower-left corner (size delta and anchored position change; the upper-right corner stays).
    void SetOffsetMin(Vector2 value);
    /// The upper-right corner's offset from the upper-right anchor (negative inwards on the right and top).
    Vector2 OffsetMax() const;
    /// Moves the upper-right corner (the lower-left corner stays).
    void SetOffsetMax(Vector2 value);

    /// The parent's RectTransform, or none.
    RectTransform* ParentRect() const;
    /// The rectangle of the parent in its local space (empty at the origin without a parent rectangle).
    Rect ParentLocalRect() const;
    /// Width and height.
    Vector2 Size() const;
    /// The element's rectangle in its own local space: lower-left corner at -pivot x size.
    Rect LocalRect() const;

    /// Sets the size on one axis (0 = width, 1 = height) by changing the size delta, anchors kept.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// Pins one axis to the parent's left (axis 0) or top (axis 1) edge at an inset, with a size: what layout
    /// groups do to their children.
    void SetInsetAndSizeFromParentEdge(int axis, float inset, float size);
    /// As above, keeping the current size.
    void SetInsetFromParentEdge(int axis, float inset);

    /// Adopts Transform moves and writes the pivot's place into the Transform (see the class comment).
    void Apply();

    // The same operations for layout code that already knows the parent's local rectangle (ParentLocalRect),
    // which spares walking up the chain for every child.
    Vector2 SizeWithin(const Rect& parent) const;
    Rect LocalRectWithin(const Rect& parent) const;
    void ApplyWithin(const Rect& parent);
    void SetInsetAndSizeWithin(const Rect& parent, int axis, float inset, float size);

    /// The four corners in world space: lower-left, upper-left, upper-right, lower-right. For a screen canvas
    /// world space is screen pixels with y upwards from the lower-left corner.
    std::array<Vector3, 4> WorldCorners() const;
    /// The axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    /// True when a world point lies inside the rectangle (rotation and scale of the chain included).
    bool ContainsWorldPoint(Vector2 world) const;

    /// The widget components of this object (for the canvas passes); looked up again whenever the object's
    /// components change.
    const UiParts& Parts() const;

private:
    Vector2 anchoredPosition;
    // The local x/y that the last Apply wrote; a different Transform value means someone else moved it.
    Vector2 written;
    bool hasWritten = false;

    friend void registerEngineUiTypes(TypeRegistry&);
    bool ownedByCanvas() const;
    bool partsStale() const;
    Vector2 anchoredPositionWithin(const Rect& parent) const;

    mutable UiParts parts;
    mutable size_t partsCount = 0;
    mutable const Component* partsLast = nullptr;
    mutable bool hasParts = false;
    mutable uint64_t partsVersion = 0;
    // The parent's RectTransform as last found, for the parent Transform it was found on.
    mutable const Transform* cachedParent = nullptr;
    mutable Ref<RectTransform> cachedParentRect;
};

}  // namespace brindle
