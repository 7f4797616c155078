/*
 * Converts between anchors, pivot, size and anchored position on one side and the Transform's
 * local position on the other. ApplyWithin places the element and remembers the position it wrote,
 * so that a later move made directly on the Transform is noticed and read back into the anchored
 * position. The methods ending in Within take the parent's rectangle from the caller, which saves
 * the climb through the ancestors that ParentLocalRect makes. Parts caches the object's interface
 * components for the layout code.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/anchor_math.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace brindle {

// Lets an object keep its cache when the scene's structure changed somewhere else. Comparing the
// last component as well as the count catches one component removed and another appended, which
// leaves the count the same.
bool RectTransform::partsStale() const {
    const GameObject& go = GetGameObject();
    const size_t count = go.ComponentCount();
    if (!hasParts || count != partsCount || (count > 0 && &go.ComponentAt(count - 1) != partsLast)) return true;
    // A destroyed component leaves an empty handle: something changed even if the count has not yet.
    auto dead = [](const auto& ref) { return ref.Block() != nullptr && !ref; };
    if (dead(parts.canvas) || dead(parts.graphic) || dead(parts.group) || dead(parts.mask) || dead(parts.layoutGroup) ||
        dead(parts.fitter) || dead(parts.scroll) || dead(parts.layoutElement))
        return true;
    for (const auto& source : parts.layoutSources)
        if (!source.first) return true;
    return false;
}

const UiParts& RectTransform::Parts() const {
    // Components come and go only with a change of the scene's structure: most calls end here.
    const uint64_t version = GetScene().StructureVersion();
    if (hasParts && partsVersion == version) return parts;
    // Recorded before the check, so an unchanged object pays for partsStale once per structure
    // version.
    partsVersion = version;
    if (!partsStale()) return parts;
    const GameObject& go = GetGameObject();
    parts = UiParts{};
    for (size_t i = 0; i < go.ComponentCount(); ++i) {
        Component& c = go.ComponentAt(i);
        if (c.IsDestroyed()) continue;
        auto take = [&c](auto& slot) {
            using T = std::remove_reference_t<decltype(*slot.Get())>;
            // The first matching component in order keeps the slot; later ones of the same type
            // are passed over.
            if (!slot.Block())
                if (auto* p = dynamic_cast<T*>(&c)) slot = p;
        };
        take(parts.canvas);
        take(parts.graphic);
        take(parts.group);
        take(parts.mask);
        take(parts.layoutGroup);
        take(parts.fitter);
        take(parts.scroll);
        take(parts.layoutElement);
        // Every source is collected, not just the first. The raw pointer is only good while the
        // handle beside it is alive, so readers must test the handle first.
        if (const auto* source = dynamic_cast<const ILayoutElement*>(&c)) parts.layoutSources.emplace_back(&c, source);
    }
    partsCount = go.ComponentCount();
    partsLast = partsCount > 0 ? &go.ComponentAt(partsCount - 1) : nullptr;
    hasParts = true;
    return parts;
}

// A canvas nested inside another canvas's elements is an ordinary element of the outer one.
bool RectTransform::ownedByCanvas() const { return Parts().canvas.Get() != nullptr && ParentRect() == nullptr; }

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    if (!parent) return nullptr;
    // Comparing the parent makes a move to another parent refresh the cache. A parent without a
    // rectangle is searched again on each call, since an empty handle never counts as cached.
    if (parent == cachedParent && cachedParentRect) return cachedParentRect.Get();
    cachedParent = parent;
    cachedParentRect = parent->GetGameObject().GetComponent<RectTransform>();
    return cachedParentRect.Get();
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->LocalRect() : Rect{};
}

Vector2 RectTransform::SizeWithin(const Rect& parent) const {
    // With anchors 0 and 1 in a parent 200 wide, a SizeDelta of -20 gives 180; where the anchors
    // coincide, SizeDelta is the size itself.
    return {(AnchorMax.x - AnchorMin.x) * parent.width + SizeDelta.x,
            (AnchorMax.y - AnchorMin.y) * parent.height + SizeDelta.y};
}

// Climbs recursively through the parents until one has no rectangle, whose place an empty one
// takes.
Vector2 RectTransform::Size() const { return SizeWithin(ParentLocalRect()); }

Rect RectTransform::LocalRect() const { return AnchorMath::LocalRect(Pivot, Size()); }

Rect RectTransform::LocalRectWithin(const Rect& parent) const {
    return AnchorMath::LocalRect(Pivot, SizeWithin(parent));
}

Vector2 RectTransform::anchoredPositionWithin(const Rect& parent) const {
    const Vector2 local = GetTransform().LocalPosition().XY();
    // The Transform was moved since the last placement, so the stored value is out of date and is
    // worked out from the present place. The result is returned without being stored.
    if (hasWritten && !(local == written) && !ownedByCanvas())
        return AnchorMath::AnchoredPositionFor(parent, AnchorMin, AnchorMax, Pivot, local);
    return anchoredPosition;
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector2 local = GetTransform().LocalPosition().XY();
    if (hasWritten && !(local == written) && !ownedByCanvas())
        return AnchorMath::AnchoredPositionFor(ParentLocalRect(), AnchorMin, AnchorMax, Pivot, local);
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition = position;
    // Without this, a Transform move not yet adopted would be read back in ApplyWithin and
    // overwrite the new position.
    hasWritten = false;
    Apply();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - SizeDelta.Scaled(Pivot); }

Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + SizeDelta.Scaled(Vector2{1, 1} - Pivot); }

void RectTransform::SetOffsetMin(Vector2 value) {
    // The shift is taken before SizeDelta changes, as OffsetMin depends on it. With pivot 0.5,
    // position 0 and SizeDelta 100, moving the minimum from -50 to -30 gives position 10 and
    // SizeDelta 80, so the maximum stays at 50.
    const Vector2 shift = value - OffsetMin();
    const Vector2 position = AnchoredPosition() + shift.Scaled(Vector2{1, 1} - Pivot);
    SizeDelta -= shift;
    SetAnchoredPosition(position);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - OffsetMax();
    // The position moves by the pivot's share of the shift, which keeps the minimum offset where
    // it was.
    const Vector2 position = AnchoredPosition() + shift.Scaled(Pivot);
    SizeDelta += shift;
    SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentLocalRect();
    if (axis == 0) {
        // Inverse of SizeWithin: 150 wanted across a fully stretched parent of 200 stores -50.
        // Only SizeDelta changes here; the Transform is not placed again until the next Apply.
        SizeDelta.x = size - (AnchorMax.x - AnchorMin.x) * parent.width;
    } else {
        SizeDelta.y = size - (AnchorMax.y - AnchorMin.y) * parent.height;
    }
}

void RectTransform::SetInsetAndSizeWithin(const Rect& parent, int axis, float inset, float size) {
    // Read before the anchors change, because a pending Transform move has to be converted with
    // the anchors it was made under. The other axis keeps this value.
    Vector2 position = anchoredPositionWithin(parent);
    if (axis == 0) {
        // With both anchors on one edge, SizeDelta is the length whatever the parent's size.
        AnchorMin.x = AnchorMax.x = 0;
        SizeDelta.x = size;
        position.x = inset + size * Pivot.x;
    } else {
        // Insets along y count downwards from the top edge.
        AnchorMin.y = AnchorMax.y = 1;
        SizeDelta.y = size;
        // An inset of 10 and a size of 40 with pivot 0.5 put the pivot at -30, that is 30 below
        // the top edge.
        position.y = -inset - size * (1 - Pivot.y);
    }
    anchoredPosition = position;
    hasWritten = false;
    ApplyWithin(parent);
}

void RectTransform::SetInsetAndSizeFromParentEdge(int axis, float inset, float size) {
    SetInsetAndSizeWithin(ParentLocalRect(), axis, inset, size);
}

void RectTransform::SetInsetFromParentEdge(int axis, float inset) {
    const Rect parent = ParentLocalRect();
    // Measured before the anchors are pinned, so a stretched element keeps its current length.
    const Vector2 size = SizeWithin(parent);
    SetInsetAndSizeWithin(parent, axis, inset, axis == 0 ? size.x : size.y);
}

void RectTransform::Apply() {
    if (ownedByCanvas()) return;
    ApplyWithin(ParentLocalRect());
}

void RectTransform::ApplyWithin(const Rect& parent) {
    if (ownedByCanvas()) return;
    Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();
    // Adopts a direct Transform move; otherwise the placement below would undo it.
    if (hasWritten && !(local.XY() == written))
        anchoredPosition = AnchorMath::AnchoredPositionFor(parent, AnchorMin, AnchorMax, Pivot, local.XY());
    const AnchoredPlacement placed =
        AnchorMath::Place(parent, AnchorMin, AnchorMax, Pivot, anchoredPosition, SizeDelta);
    // The z is passed through unchanged, since rectangles place in x and y only.
    transform.SetLocalPosition({placed.LocalPosition.x, placed.LocalPosition.y, local.z});
    written = placed.LocalPosition;
    hasWritten = true;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect r = LocalRect();
    const Transform& t = GetTransform();
    // Corners run from lower left to upper left, upper right and lower right, in the element's own
    // axes.
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::WorldRect() const {
    const auto corners = WorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // A rotated element gets the box around it: a 10 by 10 square turned by 45 degrees reports
    // about 14.1 each way.
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    // Testing in local space follows the element's rotation, where WorldRect would also accept the
    // empty corners of its box.
    const Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, 0});
    return LocalRect().Contains(local.XY());
}

}  // namespace brindle
