#pragma once

namespace brindle {

struct PointerEventData;

/// The pointer came up at the end of a drag.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace brindle
