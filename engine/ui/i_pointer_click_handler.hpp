#pragma once

namespace brindle {

struct PointerEventData;

/// The pointer went down and came up on the same element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

}  // namespace brindle
