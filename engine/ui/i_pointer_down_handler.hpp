#pragma once

namespace brindle {

struct PointerEventData;

/// The pointer went down on the element. Like every pointer handler interface, it is delivered to every enabled
/// component of the receiving object that implements it; the receiver is the topmost element under the pointer
/// that takes rays, or the nearest ancestor of it that implements the interface (see EventSystem).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

}  // namespace brindle
