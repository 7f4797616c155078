#pragma once

namespace brindlemark {

class DragSlotBehaviour;

/// What a draggable card stands for: told where it was placed and when it was thrown into the bin, so that the
/// player model follows. Implemented by the tower menu's card components.
class IDragCard {
public:
    virtual ~IDragCard() = default;
    /// The card was placed on the slot (also on its own slot again).
    virtual void Move(DragSlotBehaviour& slot) = 0;
    /// The card was dropped on the bin; its object is destroyed right after.
    virtual void Remove() = 0;
};

}  // namespace brindlemark
