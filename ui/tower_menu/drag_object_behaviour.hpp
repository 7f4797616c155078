#pragma once

#include "engine/core/vector3.hpp"
#include "engine/scene/ref.hpp"
#include "ui/widgets/tagged_touch_handler_behaviour.hpp"

#include <vector>

namespace brindle {
class EventSystem;
class GameObject;
class Image;
class UiSystem;
}  // namespace brindle

namespace brindlemark {

class DeleteBinBehaviour;
class DragSlotBehaviour;

/// A card that can be dragged between slots. PointerDown and PointerUp are bound to the card's pointer relay; a
/// press released within 20 screen units is a tap (UiButtonPressedEvent with the card's tag); beyond that the card
/// follows the pointer. Dropped inside the drag area it started in, it lands on the open slot under it (swapping
/// with that slot's card) or goes back home; dropped on the bin it is removed and destroyed. Each placing tells the
/// card's IDragCard components (Move, Remove). Slots and areas are found by the tags "DragSlot" and "DragArea" of
/// the interface elements under the card (a slot's own hit area must stay when its images are hidden), the bin by
/// the tag "DeleteBin".
class DragObjectBehaviour : public TaggedTouchHandlerBehaviour {
public:
    /// Squared pointer travel (screen units) that turns a press into a drag.
    static constexpr float PICK_DISTANCE_SQ = 400.0f;
    /// Part of the remaining way covered per frame while gliding.
    static constexpr float MOVING_SPEED = 0.4f;

    /// Whether a drop may change the card's slot; false sends it home on every drop.
    bool Exchange = true;
    /// Frame shown while the card is dragged.
    brindle::Ref<brindle::Image> Selection;

    void Inject(brindle::Container& container) override;

    void PointerDown();
    void PointerUp();
    /// Puts the card on the slot at once (its Move tells the model).
    void MoveToSlot(DragSlotBehaviour& slot);

    DragSlotBehaviour* Home() const { return _home.Get(); }
    DragSlotBehaviour* Target() const { return _target.Get(); }
    bool Dragging() const { return _drag; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    brindle::Vector3 pointer() const;
    brindle::Vector3 pressPosition() const;
    std::vector<brindle::GameObject*> hitsAtCard() const;
    void startDrag();
    void dragStep();
    void placeOnTarget();

    bool _drag = false;
    bool _animation = false;
    brindle::Ref<DragSlotBehaviour> _target;
    brindle::Ref<DragSlotBehaviour> _home;
    brindle::Ref<brindle::GameObject> _area;
    bool _pick = false;
    brindle::Vector3 _desiredPosition;
    brindle::Vector3 _downPosition;
    brindle::Vector3 _lastPointer;
    brindle::Ref<DeleteBinBehaviour> _deleteBin;
    bool _aboveDeleteBin = false;
    brindle::UiSystem* _ui = nullptr;
    brindle::EventSystem* _pointerEvents = nullptr;
};

}  // namespace brindlemark
