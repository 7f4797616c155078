#pragma once

namespace brindle {

struct PointerEventData;

/// A press on the element moved beyond the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

}  // namespace brindle
