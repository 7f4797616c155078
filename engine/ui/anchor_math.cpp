/*
 * Converts between anchor-based layout values and positions in the parent's local space. Place and
 * AnchoredPositionFor share one reference point, so each undoes the other's position step.
 */
#include "engine/ui/anchor_math.hpp"

namespace brindle {
namespace {

Vector2 anchorReference(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    const float minX = parent.x + anchorMin.x * parent.width;
    const float minY = parent.y + anchorMin.y * parent.height;
    const float maxX = parent.x + anchorMax.x * parent.width;
    const float maxY = parent.y + anchorMax.y * parent.height;
    // The pivot interpolates between the anchors: 0 and 0.5 on a parent from x -100 to 100 span
    // -100 to 0, so pivot 1 gives 0 and pivot 0.5 gives -50.
    return {minX + (maxX - minX) * pivot.x, minY + (maxY - minY) * pivot.y};
}

}  // namespace

AnchoredPlacement AnchorMath::Place(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                    Vector2 anchoredPosition, Vector2 sizeDelta) {
    AnchoredPlacement placement;
    // With anchors 0 and 1 on a width of 200, a delta of -20 gives 180; equal anchors leave just
    // the delta.
    placement.Size = {(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
                      (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
    placement.LocalPosition = anchorReference(parent, anchorMin, anchorMax, pivot) + anchoredPosition;
    return placement;
}

Vector2 AnchorMath::AnchoredPositionFor(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                                        Vector2 localPosition) {
    return localPosition - anchorReference(parent, anchorMin, anchorMax, pivot);
}

Rect AnchorMath::LocalRect(Vector2 pivot, Vector2 size) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

}  // namespace brindle
