#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/anchor_math.hpp"
#include "engine/ui/canvas.hpp"

namespace brindle {

bool RectTransform::ownedByCanvas() const { return GetGameObject().GetComponent<Canvas>() != nullptr; }

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->LocalRect() : Rect{};
}

Vector2 RectTransform::Size() const {
    const Rect parent = ParentLocalRect();
    return {(AnchorMax.x - AnchorMin.x) * parent.width + SizeDelta.x,
            (AnchorMax.y - AnchorMin.y) * parent.height + SizeDelta.y};
}

Rect RectTransform::LocalRect() const { return AnchorMath::LocalRect(Pivot, Size()); }

Vector2 RectTransform::AnchoredPosition() const {
    const Vector2 local = GetTransform().LocalPosition().XY();
    if (hasWritten && !(local == written) && !ownedByCanvas())
        return AnchorMath::AnchoredPositionFor(ParentLocalRect(), AnchorMin, AnchorMax, Pivot, local);
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition = position;
    hasWritten = false;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentLocalRect();
    if (axis == 0) {
        SizeDelta.x = size - (AnchorMax.x - AnchorMin.x) * parent.width;
    } else {
        SizeDelta.y = size - (AnchorMax.y - AnchorMin.y) * parent.height;
    }
}

void RectTransform::SetInsetAndSizeFromParentEdge(int axis, float inset, float size) {
    Vector2 position = AnchoredPosition();
    if (axis == 0) {
        AnchorMin.x = AnchorMax.x = 0;
        SizeDelta.x = size;
        position.x = inset + size * Pivot.x;
    } else {
        // Insets along y count downwards from the top edge.
        AnchorMin.y = AnchorMax.y = 1;
        SizeDelta.y = size;
        position.y = -inset - size * (1 - Pivot.y);
    }
    SetAnchoredPosition(position);
}

void RectTransform::SetInsetFromParentEdge(int axis, float inset) {
    SetInsetAndSizeFromParentEdge(axis, inset, axis == 0 ? Size().x : Size().y);
}

void RectTransform::Apply() {
    if (ownedByCanvas()) return;
    Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();
    const Rect parent = ParentLocalRect();
    if (hasWritten && !(local.XY() == written))
        anchoredPosition = AnchorMath::AnchoredPositionFor(parent, AnchorMin, AnchorMax, Pivot, local.XY());
    const AnchoredPlacement placed = AnchorMath::Place(parent, AnchorMin, AnchorMax, Pivot, anchoredPosition, SizeDelta);
    transform.SetLocalPosition({placed.LocalPosition.x, placed.LocalPosition.y, local.z});
    written = placed.LocalPosition;
    hasWritten = true;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect r = LocalRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
            t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

Rect RectTransform::WorldRect() const {
    const auto corners = WorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    const Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, 0});
    return LocalRect().Contains(local.XY());
}

}  // namespace brindle
