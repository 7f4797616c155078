#pragma once

namespace brindle {

struct PointerEventData;

/// Each movement during a drag. An element must implement this to be dragged at all.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
    /// False passes drags on to the nearest drag handler above (a list item that only relays its presses lets its
    /// scroll view scroll). Asked when a press begins.
    virtual bool TakesDrags() const { return true; }
};

}  // namespace brindle
