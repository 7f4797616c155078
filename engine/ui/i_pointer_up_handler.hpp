#pragma once

namespace brindle {

struct PointerEventData;

/// The pointer that went down on the element came up (anywhere), or a drag took the press away.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

}  // namespace brindle
