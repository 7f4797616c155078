/*
 * Scrolls a content rectangle by changing its anchored position. Drag and wheel input both end in
 * moveContent, which shifts the content, clamps it, refreshes the scrollbar and then reports the
 * normalized position. The limits are not stored: span measures them anew from the current
 * rectangles, so a layout change is picked up at the next call. SetNormalizedPosition places the
 * content directly and raises no event.
 */
#include "engine/ui/scroll_rect.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

namespace brindle {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = Viewport.Get()) return v;
    return GetGameObject().GetComponent<RectTransform>();
}

void ScrollRect::SetContent(RectTransform* content) {
    Content = content;
    if (content) SetNormalizedPosition({0, 1});
}

// The content's rectangle is compared with the viewport's in the viewport's local space: x measured from the
// left (offset = how far the content's left edge lies left of the viewport's), y from the top (offset = how far
// the content's top edge lies above the viewport's).
ScrollRect::Span ScrollRect::span(int axis) {
    Span s;
    RectTransform* content = Content.Get();
    RectTransform* view = viewport();
    if (!content || !view) return s;
    // Writes a pending anchored position into the Transform first; without it the local position
    // read below would be the one from before the move.
    content->Apply();
    const Rect v = view->LocalRect();
    const Rect c = content->LocalRect();
    const Vector3 p = content->GetTransform().LocalPosition();
    if (axis == 0) {
        s.range = std::max(0.0f, c.width - v.width);
        // Both edges are in the viewport's space, which holds only while the content is its direct
        // child. With the viewport's left edge at -50 and the content's at -80, the offset is 30.
        s.offset = v.x - (p.x + c.x);
    } else {
        s.range = std::max(0.0f, c.height - v.height);
        s.offset = (p.y + c.y + c.height) - (v.y + v.height);
    }
    return s;
}

void ScrollRect::moveContent(Vector2 delta) {
    RectTransform* content = Content.Get();
    if (!content) return;
    if (!Horizontal) delta.x = 0;
    if (!Vertical) delta.y = 0;
    content->SetAnchoredPosition(content->AnchoredPosition() + delta);
    // Clamping comes before the event, so listeners get the position after the limits are applied.
    // The event is raised even when the clamp cancels the whole move.
    ClampContent();
    OnValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::ClampContent() {
    RectTransform* content = Content.Get();
    if (!content) {
        updateScrollbar();
        return;
    }
    Vector2 correction;
    const Span x = span(0);
    const float clampedX = std::clamp(x.offset, 0.0f, x.range);
    correction.x = x.offset - clampedX;  // moving right reduces the left offset
    const Span y = span(1);
    const float clampedY = std::clamp(y.offset, 0.0f, y.range);
    // The sign is opposite to x because moving up increases the top offset. An offset of -10
    // clamps to 0 and gives a correction of +10, which lifts the content back to the top edge.
    // With a range of 0 the offset is forced to 0, which holds fitting content at the top left.
    correction.y = -(y.offset - clampedY);
    if (correction.x != 0 || correction.y != 0) content->SetAnchoredPosition(content->AnchoredPosition() + correction);
    updateScrollbar();
}

Vector2 ScrollRect::NormalizedPosition() {
    const Span x = span(0);
    const Span y = span(1);
    // Without room to move, the result is {0, 1}, the top left, and the division by zero is
    // avoided.
    return {x.range > 0 ? std::clamp(x.offset / x.range, 0.0f, 1.0f) : 0.0f,
            y.range > 0 ? 1 - std::clamp(y.offset / y.range, 0.0f, 1.0f) : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* content = Content.Get();
    if (!content) return;
    const Span x = span(0);
    const Span y = span(1);
    const float wantX = std::clamp(position.x, 0.0f, 1.0f) * x.range;
    // Turns a fraction from the bottom into an offset from the top: with a range of 200, y = 0.25
    // wants an offset of 150, so content at offset 0 moves up by 150.
    const float wantY = (1 - std::clamp(position.y, 0.0f, 1.0f)) * y.range;
    content->SetAnchoredPosition(content->AnchoredPosition() + Vector2{x.offset - wantX, wantY - y.offset});
    updateScrollbar();
}

void ScrollRect::updateScrollbar() {
    GameObject* bar = VerticalScrollbar.Get();
    RectTransform* content = Content.Get();
    RectTransform* view = viewport();
    const Span y = span(1);
    if (bar) {
        const bool show = VerticalScrollbarVisibility == ScrollbarVisibility::Permanent ||
                          (VerticalScrollbarVisibility == ScrollbarVisibility::AutoHide && content && y.range > 0);
        if (bar->ActiveSelf() != show) bar->SetActive(show);
    }
    RectTransform* handle = VerticalScrollbarHandle.Get();
    if (!handle || !content || !view) return;
    const float contentHeight = content->LocalRect().height;
    const float visible = contentHeight > 0 ? std::clamp(view->LocalRect().height / contentHeight, 0.0f, 1.0f) : 1.0f;
    // The handle covers the visible share and travels over the rest. A viewport of 100 over
    // content of 400 gives visible = 0.25 and a range of 300; at offset 150, top is 1 - 0.5 x 0.75
    // = 0.625 and the handle spans 0.375 to 0.625.
    const float top = y.range > 0 ? 1 - (y.offset / y.range) * (1 - visible) : 1.0f;
    handle->AnchorMin = {0, top - visible};
    handle->AnchorMax = {1, top};
}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging = true; }

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging) return;
    // Pointer movement is in screen pixels; the content moves in its parent's canvas units.
    const RectTransform* view = viewport();
    const float scale = view ? view->GetTransform().LossyScale().x : 1.0f;
    // At a scale of 2, a drag of 30 pixels moves the content 15 units. A scale near zero is
    // replaced by 1 to keep the division finite.
    moveContent(data.Delta / (std::fabs(scale) > 1e-6f ? scale : 1.0f));
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    Vector2 delta = data.ScrollDelta * ScrollSensitivity;
    // A wheel turned away from the player shows content further up: the content moves down.
    delta.y = -delta.y;
    // A view that scrolls only sideways takes its movement from the wheel's vertical part, which
    // moveContent would otherwise zero.
    if (!Vertical && Horizontal) delta = {delta.y, 0};
    moveContent(delta);
}

}  // namespace brindle
