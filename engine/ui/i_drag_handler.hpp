#pragma once

namespace brindle {

struct PointerEventData;

/// Each movement during a drag. An element must implement this to be dragged at all.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

}  // namespace brindle
