#pragma once

namespace brindle {

struct PointerEventData;

/// The mouse wheel turned over the element.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace brindle
