#pragma once

#include "engine/core/vector2.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/i_begin_drag_handler.hpp"
#include "engine/ui/i_drag_handler.hpp"
#include "engine/ui/i_end_drag_handler.hpp"
#include "engine/ui/i_scroll_handler.hpp"
#include "engine/ui/ui_event.hpp"

namespace brindle {

class GameObject;
class RectTransform;

/// When a scroll view's scrollbar shows.
enum class ScrollbarVisibility {
    /// Always.
    Permanent = 0,
    /// Only while the content is larger than the viewport.
    AutoHide = 1,
    /// Never.
    Hidden = 2,
};

/// A viewport onto a larger content rectangle that the pointer drags and the wheel scrolls, clamped so that the
/// content never leaves the viewport (content that fits is held at the top left). The content must be a child of
/// the viewport (the object's own rectangle when Viewport is empty); it can be switched (SetContent).
///
/// An optional vertical scrollbar: its handle's anchors show the visible part; its object is shown or hidden by
/// VerticalScrollbarVisibility.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    /// Canvas units moved per wheel notch.
    float ScrollSensitivity = 60;
    /// The scrollbar's object (shown or hidden) and the handle inside it.
    Ref<GameObject> VerticalScrollbar;
    Ref<RectTransform> VerticalScrollbarHandle;
    ScrollbarVisibility VerticalScrollbarVisibility = ScrollbarVisibility::AutoHide;
    /// Reports the normalized position after every change.
    UiEvent<Vector2> OnValueChanged;

    /// Switches the content (none leaves the view empty); the new content starts at the top left.
    void SetContent(RectTransform* content);
    /// 0..1 per axis: x from the left, y from the bottom (1 = the top of the content in view).
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    /// Keeps the content inside its limits and updates the scrollbar; the canvas pass calls it after each layout.
    void ClampContent();

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    RectTransform* viewport() const;
    // How far the content may move on an axis: [0, range] measured from the top-left placement.
    struct Span {
        float range = 0;
        float offset = 0;
    };
    Span span(int axis);
    void moveContent(Vector2 delta);
    void updateScrollbar();
    bool dragging = false;
};

}  // namespace brindle
