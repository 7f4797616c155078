/*
 * Turns pointer changes and wheel turns into handler calls on scene objects. ProcessInput maps
 * touches to PointerInput values, and Process keeps one PointerEventData per pointer id from Down
 * until Up or Cancel, handing it to press, move and release. Receivers are found by walking from
 * the hit object up through its parents, and a call then goes to the matching handlers of that one
 * object. Positions arrive with y downwards and are stored with y upwards, while ray queries keep
 * the incoming coordinates.
 */
#include "engine/ui/event_system.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/i_begin_drag_handler.hpp"
#include "engine/ui/i_drag_handler.hpp"
#include "engine/ui/i_end_drag_handler.hpp"
#include "engine/ui/i_pointer_click_handler.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"
#include "engine/ui/i_pointer_up_handler.hpp"
#include "engine/ui/i_scroll_handler.hpp"

namespace brindle {
namespace {

// Accepts any handler kind that has no say in the matter. For drag handlers overload resolution
// prefers the plain function below, so TakesDrags can turn a component down.
template <typename H>
bool takes(const H&) {
    return true;
}
bool takes(const IDragHandler& handler) { return handler.TakesDrags(); }

template <typename H>
bool hasHandler(const GameObject& go) {
    for (size_t i = 0; i < go.ComponentCount(); ++i) {
        Component& c = go.ComponentAt(i);
        if (c.IsDestroyed() || !c.IsActiveAndEnabled()) continue;
        if (const H* handler = dynamic_cast<H*>(&c); handler && takes(*handler)) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with an enabled handler of that kind.
template <typename H>
GameObject* receiverFrom(GameObject* start) {
    // Inactive or destroyed objects are stepped over and do not end the search, so a parent can
    // still receive. A null start gives null.
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject& go = t->GetGameObject();
        if (go.IsDestroyed() || !go.ActiveInHierarchy()) continue;
        if (hasHandler<H>(go)) return &go;
    }
    return nullptr;
}

// Delivers to every handler of the object; handlers may destroy components or the object meanwhile.
template <typename H, typename Call>
void deliver(GameObject* go, Call call) {
    if (!go || go->IsDestroyed()) return;
    // Collected before the first call, since a handler may change the component list during the
    // loop. Each Ref is checked again just before its call, so a component that an earlier handler
    // destroyed or disabled is skipped.
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < go->ComponentCount(); ++i) {
        Component& c = go->ComponentAt(i);
        // Matches by type alone: once one drag handler has accepted, the object's other active
        // drag handlers get the calls too, whatever their TakesDrags says.
        if (dynamic_cast<H*>(&c)) targets.emplace_back(&c);
    }
    for (const Ref<Component>& target : targets) {
        Component* c = target.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
    }
}

}  // namespace

// Flips y only: on a screen 600 high, an input y of 100 becomes 500.
Vector2 EventSystem::toCanvas(float x, float y) const { return {x, static_cast<float>(raycaster.ScreenHeight()) - y}; }

std::vector<UiRaycastHit> EventSystem::RaycastAll(float x, float y) const { return raycaster.RaycastAll({x, y}); }

Ref<GameObject> EventSystem::hoveredAt(float x, float y) const {
    const auto hits = RaycastAll(x, y);
    if (!hits.empty()) return hits.front().Object;
    return worldRaycaster ? worldRaycaster->RaycastWorld({x, y}) : Ref<GameObject>();
}

bool EventSystem::IsPointerOverUi(float x, float y) const { return !RaycastAll(x, y).empty(); }

std::vector<UiRaycastHit> EventSystem::RaycastTagged(float x, float y, std::string_view tag) const {
    std::vector<UiRaycastHit> tagged;
    for (UiRaycastHit& hit : RaycastAll(x, y))
        if (GameObject* go = hit.Object.Get(); go && go->CompareTag(tag)) tagged.push_back(std::move(hit));
    return tagged;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    const auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : &it->second;
}

void EventSystem::Process(const PointerInput& input) {
    const Vector2 position = toCanvas(input.X, input.Y);
    auto it = pointers.find(input.PointerId);
    if (input.Action == PointerInput::Phase::Down) {
        // A second Down for a pointer that is still held ends the earlier press first, so its
        // receiver is not left without a pointer-up.
        if (it != pointers.end()) release(it->second);
        PointerEventData data;
        data.PointerId = input.PointerId;
        data.Position = data.PressPosition = position;
        data.Source = this;
        data.Hovered = hoveredAt(input.X, input.Y);
        press(data);
        // Stored only after the press handlers have run, so Pointer() does not return this press
        // while OnPointerDown executes.
        pointers[input.PointerId] = data;
        return;
    }
    // Without a recorded Down there is no press to move or end, so the change is dropped.
    if (it == pointers.end()) return;
    PointerEventData& data = it->second;
    data.Delta = position - data.Position;
    data.Position = position;
    data.Hovered = hoveredAt(input.X, input.Y);
    if (input.Action == PointerInput::Phase::Move) {
        move(data);
        return;
    }
    if (input.Action == PointerInput::Phase::Cancel) {
        // A cancelled pointer still goes through release, which sends pointer-up and end-drag but
        // no click.
        data.EligibleForClick = false;
    } else if (!(data.Delta == Vector2{})) {
        // The last movement reaches a drag before the release ends it.
        move(data);
    }
    release(data);
    pointers.erase(input.PointerId);
}

void EventSystem::press(PointerEventData& data) {
    GameObject* hit = data.Hovered.Get();
    GameObject* receiver = receiverFrom<IPointerDownHandler>(hit);
    if (receiver) {
        deliver<IPointerDownHandler>(receiver, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        // Nobody was told of the press, but the click receiver is remembered so that release can
        // compare it with the object under the pointer.
        receiver = receiverFrom<IPointerClickHandler>(hit);
    }
    data.PointerPress = receiver;
    data.EligibleForClick = true;
    // Only chosen here; begin-drag waits until move sees enough travel.
    data.PointerDrag = receiverFrom<IDragHandler>(hit);
    data.Dragging = false;
}

void EventSystem::move(PointerEventData& data) {
    GameObject* drag = data.PointerDrag.Get();
    if (!drag) return;
    if (!data.Dragging) {
        const Vector2 travel = data.Position - data.PressPosition;
        // Compares squared lengths: with a threshold of 10, a travel of (6, 8) gives 100, which is
        // not below 100, so the drag begins.
        if (travel.SqrMagnitude() < DragThreshold * DragThreshold) return;
        data.Dragging = true;
        deliver<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // A drag that belongs to someone else than the press (a list under its buttons) takes the press away.
        GameObject* pressed = data.PointerPress.Get();
        if (pressed && pressed != data.PointerDrag.Get()) {
            deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.EligibleForClick = false;
            data.PointerPress = nullptr;
        }
    }
    // The movement that begins a drag also delivers OnDrag. PointerDrag is read again because a
    // begin-drag handler may have destroyed the object.
    deliver<IDragHandler>(data.PointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::release(PointerEventData& data) {
    GameObject* pressed = data.PointerPress.Get();
    deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Searched from the object now under the pointer, so releasing over a child of the pressed
    // object can still click, as the walk up ends at the same receiver. A drag owned by the
    // pressed object itself leaves the click on.
    GameObject* clickReceiver = receiverFrom<IPointerClickHandler>(data.Hovered.Get());
    if (pressed && data.EligibleForClick && pressed == clickReceiver && !pressed->IsDestroyed())
        deliver<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.Dragging) deliver<IEndDragHandler>(data.PointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.Dragging = false;
    data.EligibleForClick = false;
    data.PointerPress = nullptr;
    data.PointerDrag = nullptr;
}

void EventSystem::Scroll(float x, float y, Vector2 notches) {
    const Ref<GameObject> hovered = hoveredAt(x, y);
    if (!hovered) return;
    // A fresh record that never enters the pointers map, so scrolling neither needs a press nor
    // disturbs one.
    PointerEventData data;
    data.Position = toCanvas(x, y);
    data.ScrollDelta = notches;
    data.Hovered = hovered;
    data.Source = this;
    deliver<IScrollHandler>(receiverFrom<IScrollHandler>(hovered.Get()), [&](IScrollHandler& h) { h.OnScroll(data); });
}

void EventSystem::ProcessInput(const Input& input) {
    for (const Touch& touch : input.Touches()) {
        PointerInput pointer;
        pointer.PointerId = touch.FingerId;
        pointer.X = touch.X;
        pointer.Y = touch.Y;
        switch (touch.Phase) {
            case TouchPhase::Began:
                pointer.Action = PointerInput::Phase::Down;
                break;
            case TouchPhase::Moved:
                pointer.Action = PointerInput::Phase::Move;
                break;
            case TouchPhase::Stationary:
                continue;
            case TouchPhase::Ended:
                pointer.Action = PointerInput::Phase::Up;
                break;
            case TouchPhase::Cancelled:
                pointer.Action = PointerInput::Phase::Cancel;
                break;
        }
        Process(pointer);
    }
    if (input.ScrollDelta() != 0) Scroll(input.MouseX(), input.MouseY(), {0, input.ScrollDelta()});
}

}  // namespace brindle
