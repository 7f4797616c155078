#pragma once

#include "engine/core/vector2.hpp"
#include "engine/scene/ref.hpp"

namespace brindle {

class EventSystem;
class GameObject;

/// One pointer's state as the event handlers see it. Positions are in screen pixels with y upwards from the
/// lower-left corner, the world space of screen canvases (so they compare directly with element positions).
struct PointerEventData {
    /// 0 for the mouse or the first finger.
    int PointerId = 0;
    /// Where the pointer is now.
    Vector2 Position;
    /// Movement since the previous event of this pointer.
    Vector2 Delta;
    /// Where the press started.
    Vector2 PressPosition;
    /// Wheel movement in notches (y positive away from the player); scroll events only.
    Vector2 ScrollDelta;
    /// The topmost element that takes rays under the pointer now, else the world object there (none over empty
    /// space).
    Ref<GameObject> Hovered;
    /// The object that received the press (pointer down), or the click receiver when nothing took the press.
    Ref<GameObject> PointerPress;
    /// The object that receives the drag events.
    Ref<GameObject> PointerDrag;
    /// A drag has begun and not yet ended.
    bool Dragging = false;
    /// A release over the press object will be a click (cleared when a drag moves the press elsewhere).
    bool EligibleForClick = false;
    /// Set by a handler to keep the event from going further (nothing reads it yet past the handler's object).
    bool Used = false;
    /// The event system that sent the event.
    EventSystem* Source = nullptr;
};

}  // namespace brindle
