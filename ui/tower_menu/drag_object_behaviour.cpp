/*
 * Turns a press on a card into a tap or a drag and settles the card on a slot. PointerDown arms
 * the press, Update starts the drag once the pointer has travelled far enough, dragStep then picks
 * the target every frame, and PointerUp commits it. _target is the slot the card is heading for,
 * while _home is the one it was last placed on; they differ during a drag and are brought together
 * by placeOnTarget, which also moves a displaced card to the vacated slot.
 */
#include "ui/tower_menu/drag_object_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_button_pressed_event.hpp"
#include "foundation/events/ui_drag_started_event.hpp"
#include "foundation/sound/sound_manager.hpp"
#include "ui/tower_menu/delete_bin_behaviour.hpp"
#include "ui/tower_menu/drag_slot_behaviour.hpp"
#include "ui/tower_menu/i_drag_card.hpp"

#include <algorithm>

namespace brindlemark {

namespace {

constexpr const char* DRAG_AREA_TAG = "DragArea";
constexpr const char* DELETE_BIN_TAG = "DeleteBin";

// The hit object or its nearest ancestor that carries the tag: a slot's hit may be one of its images.
brindle::GameObject* tagged(brindle::GameObject* hit, std::string_view tag) {
    for (brindle::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) {
        if (t->GetGameObject().CompareTag(tag)) return &t->GetGameObject();
    }
    return nullptr;
}

void showImage(const brindle::Ref<brindle::Image>& image, bool state) {
    if (brindle::Image* i = image.Get()) i->SetEnabled(state);
}

}  // namespace

void DragObjectBehaviour::Inject(brindle::Container& container) {
    TaggedTouchHandlerBehaviour::Inject(container);
    // Both systems are optional. Without the UI system there are no hits; without the event system
    // the pointer never appears to move, so a press stays a tap.
    _ui = container.TryResolve<brindle::UiSystem>();
    _pointerEvents = container.TryResolve<brindle::EventSystem>();
}

void DragObjectBehaviour::Start() {
    showImage(Selection, false);
    // Looked up once; a scene without a bin leaves the reference empty and the card can't be
    // removed by dropping.
    if (brindle::GameObject* bin = GetScene().FindWithTag(DELETE_BIN_TAG)) {
        _deleteBin = bin->GetComponent<DeleteBinBehaviour>();
        if (DeleteBinBehaviour* b = _deleteBin.Get()) {
            b->SetBackground(false);
            b->SetLight(false);
        }
    }
}

brindle::Vector3 DragObjectBehaviour::pointer() const {
    if (_pointerEvents) {
        // The z comes from the card, so following the pointer doesn't change its depth.
        if (const brindle::PointerEventData* data = _pointerEvents->Pointer(0))
            return {data->Position.x, data->Position.y, GetTransform().Position().z};
    }
    return _lastPointer;
}

// Tests the card's own position, not the pointer's. While the card glides behind the pointer,
// slots, area and bin react to where the card is seen.
std::vector<brindle::GameObject*> DragObjectBehaviour::hitsAtCard() const {
    std::vector<brindle::GameObject*> out;
    if (!_ui) return out;
    const brindle::Vector3 at = GetTransform().Position();
    // Ray casts take output pixels with y downwards; screen canvases place elements with y upwards.
    for (const brindle::UiRaycastHit& hit : _ui->RaycastAll({at.x, static_cast<float>(_ui->ScreenHeight()) - at.y})) {
        if (brindle::GameObject* o = hit.Object.Get()) out.push_back(o);
    }
    return out;
}

void DragObjectBehaviour::PointerDown() {
    _pick = true;
    _downPosition = _lastPointer = pointer();
}

brindle::Vector3 DragObjectBehaviour::pressPosition() const {
    // The press handlers run before the event system records the new pointer: read where it went down later.
    if (_pointerEvents) {
        if (const brindle::PointerEventData* data = _pointerEvents->Pointer(0))
            return {data->PressPosition.x, data->PressPosition.y, _downPosition.z};
    }
    return _downPosition;
}

void DragObjectBehaviour::Update() {
    if (_pick) {
        _downPosition = pressPosition();
        const brindle::Vector3 now = _lastPointer = pointer();
        // Compares squares to avoid a root, and the limit itself is still a tap: a travel of (12,
        // 16) gives exactly 400 and stays a press, (13, 16) gives 425 and starts the drag.
        if ((now - _downPosition).XY().SqrMagnitude() > PICK_DISTANCE_SQ) startDrag();
    } else if (_drag) {
        _lastPointer = pointer();
        dragStep();
    }
    brindle::Transform& transform = GetTransform();
    if (_animation) {
        // Each frame covers 0.4 of what is left: from 100 units away 60 remain, then 36. The pace
        // follows the frame rate, not the clock.
        transform.SetPosition(brindle::Vector3::Lerp(transform.Position(), _desiredPosition, MOVING_SPEED));
    } else if (DragSlotBehaviour* target = _target.Get()) {
        // An idle card sticks to its slot, also when the layout moves the slot.
        _desiredPosition = target->GetTransform().Position();
        transform.SetPosition(_desiredPosition);
    }
}

void DragObjectBehaviour::startDrag() {
    if (_eventService) _eventService->SendMessage(UiDragStartedEvent(GetGameObject().GetRef()));
    GetTransform().SetAsLastSibling();
    _drag = true;
    _animation = true;
    // Cleared so that the release isn't also taken for a tap.
    _pick = false;
    showImage(Selection, true);
    if (DeleteBinBehaviour* bin = _deleteBin.Get()) {
        bin->SetBackground(true);
        bin->SetLight(false);
    }
    // The slot the card leaves is made to look vacant and lit, as it is still the target until
    // dragStep finds another.
    if (DragSlotBehaviour* target = _target.Get()) {
        target->SetLight(true);
        target->SetPlus(true);
        target->SetBackground(true);
    }
    // The area is fixed for the whole drag as the first one under the card. Without one, no slot
    // can be picked and the target falls back to home.
    _area = nullptr;
    for (brindle::GameObject* hit : hitsAtCard()) {
        if (brindle::GameObject* area = tagged(hit, DRAG_AREA_TAG)) {
            _area = area;
            break;
        }
    }
}

void DragObjectBehaviour::dragStep() {
    _desiredPosition = _lastPointer;
    const std::vector<brindle::GameObject*> hits = hitsAtCard();
    brindle::GameObject* area = _area.Get();
    brindle::GameObject* binObject = _deleteBin ? &_deleteBin->GetGameObject() : nullptr;
    bool inArea = false;
    bool overBin = false;
    for (brindle::GameObject* hit : hits) {
        if (area && tagged(hit, DRAG_AREA_TAG) == area) inArea = true;
        if (binObject && tagged(hit, DELETE_BIN_TAG) == binObject) overBin = true;
    }
    _aboveDeleteBin = overBin;
    if (DeleteBinBehaviour* bin = _deleteBin.Get()) bin->SetLight(overBin);

    DragSlotBehaviour* target = _target.Get();
    if (inArea) {
        DragSlotBehaviour* candidate = nullptr;
        for (brindle::GameObject* hit : hits) {
            brindle::GameObject* slotObject = tagged(hit, DragSlotBehaviour::SLOT_TAG);
            if (!slotObject) continue;
            auto* slot = slotObject->GetComponent<DragSlotBehaviour>();
            // The current target is skipped, so a candidate means a change. Over the same slot or
            // a gap between slots there is none, and the target stays as it is.
            if (slot && slot != target) {
                candidate = slot;
                break;
            }
        }
        if (!candidate) return;
        if (target) target->SetLight(false);
        // A slot that isn't active can't be chosen; the card heads home instead.
        _target = candidate->Active() ? candidate : _home.Get();
    } else {
        if (target) target->SetLight(false);
        // Over the bin and outside the area the target is kept but unlit, because a drop here
        // removes the card.
        if (overBin) return;
        _target = _home.Get();
    }
    if (DragSlotBehaviour* lit = _target.Get()) lit->SetLight(true);
}

void DragObjectBehaviour::PointerUp() {
    if (_pick && !Tag.empty() && _eventService) {
        // A tap on a card: no sound and no look at the touch switch, unlike a slot's tap.
        _eventService->SendMessage(UiButtonPressedEvent(Tag, GetGameObject().GetRef(), Data));
    }
    // Must be cleared on every release, or Update could still start a drag with no press behind
    // it.
    _pick = false;
    if (DeleteBinBehaviour* bin = _deleteBin.Get()) {
        bin->SetBackground(false);
        bin->SetLight(false);
    }
    // A tap ends here; the rest concerns drops only.
    if (!_drag) return;
    showImage(Selection, false);
    _drag = false;
    if (_aboveDeleteBin) {
        _aboveDeleteBin = false;
        if (DragSlotBehaviour* target = _target.Get()) target->SetLight(false);
        // The card's components are told before the object is destroyed, while they can still act
        // on it.
        for (IDragCard* card : GetGameObject().GetComponents<IDragCard>()) card->Remove();
        if (_soundManager) _soundManager->SoundPlayByType("Button_4");
        GetGameObject().Destroy();
        return;
    }
    if (!_target) return;
    // With exchange off, home becomes the target again, and placeOnTarget still reports a Move to
    // it.
    if (!Exchange && _home) {
        _target->SetLight(false);
        _target = _home.Get();
    }
    if (_soundManager) _soundManager->SoundPlayByType("Button_4");
    placeOnTarget();
}

// Takes the same path as a drop, so the slot's former card is displaced if this card already has a
// home.
void DragObjectBehaviour::MoveToSlot(DragSlotBehaviour& slot) {
    _target = &slot;
    placeOnTarget();
}

void DragObjectBehaviour::placeOnTarget() {
    DragSlotBehaviour* target = _target.Get();
    if (!target) return;
    _desiredPosition = target->GetTransform().Position();
    // A card that already glides is carried there by Update; otherwise it jumps at once.
    if (!_animation) GetTransform().SetPosition(_desiredPosition);
    target->SetLight(false);
    target->SetPlus(false);
    target->SetBackground(false);
    // Lets the code below find out whether this card survived the Move calls, since touching
    // members of a destroyed card would be invalid.
    const brindle::Ref<DragObjectBehaviour> self(this);
    for (IDragCard* card : GetGameObject().GetComponents<IDragCard>()) card->Move(*target);
    // The model's messages may have rebuilt the menu and destroyed this card or its slots.
    if (!self || !_target) return;
    DragSlotBehaviour* home = _home.Get();
    if (home == target) return;
    // Read before SetContent overwrites it. When card A goes from slot 1 to slot 2, which holds B,
    // slot 1 is emptied, slot 2 takes A, and B is placed on slot 1. In B's own call slot 2 already
    // holds A, so it isn't cleared, and slot 1 is empty, so the recursion ends there.
    DragObjectBehaviour* displaced = target->Content();
    if (home && home->Content() == this) home->SetContent(nullptr);
    target->SetContent(this);
    if (displaced && displaced != this) {
        displaced->_animation = true;
        if (home) {
            displaced->_target = home;
            displaced->placeOnTarget();
        }
    }
    // Checked again, because placing the displaced card runs its Move calls too.
    if (self) _home = _target;
}

void DragObjectBehaviour::OnDestroy() {
    // Undoes the hiding done when the card was placed, so the slot looks empty again.
    if (DragSlotBehaviour* target = _target.Get()) target->SetBackground(true);
}

}  // namespace brindlemark
