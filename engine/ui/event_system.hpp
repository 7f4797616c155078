#pragma once

#include "engine/ui/i_ui_raycaster.hpp"
#include "engine/ui/i_world_raycaster.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/ui_raycast_hit.hpp"

#include <map>
#include <string_view>
#include <vector>

namespace brindle {

class Input;

/// One pointer change, in output pixels (origin top-left, y downwards), as the input reports it.
struct PointerInput {
    enum class Phase { Down, Move, Up, Cancel };
    Phase Action = Phase::Move;
    /// 0 for the mouse or the first finger.
    int PointerId = 0;
    float X = 0;
    float Y = 0;
};

/// Turns pointer input into events for interface elements.
///
/// A press goes to the topmost element under the pointer that takes rays (or its nearest ancestor with a
/// pointer-down handler; when none has one, the nearest with a click handler). Moving the pressed pointer more
/// than DragThreshold pixels begins a drag on the nearest element (from the hit up) with a drag handler; when that
/// is not the press receiver, the press receiver gets its pointer-up at once and the click is off. Releasing sends
/// pointer-up to the press receiver, a click when the release is over the same click receiver, and end-drag to
/// the drag receiver. Receivers destroyed in between are skipped. Where no element takes the ray, the world
/// raycaster (when set) names the world object under the pointer, and that object and its ancestors receive the
/// same events as an element would. Main thread only.
class EventSystem {
public:
    explicit EventSystem(IUiRaycaster& raycaster) : raycaster(raycaster) {}

    /// Where pointers that miss every element look for a world object (none: they reach nothing). Not owned; must
    /// outlive its use or be replaced.
    void SetWorldRaycaster(IWorldRaycaster* world) { worldRaycaster = world; }

    /// Distance in pixels that a press must travel (at least) to become a drag.
    float DragThreshold = 10;

    /// Handles one pointer change.
    void Process(const PointerInput& input);
    /// A wheel turn at a point (output pixels); goes to the nearest scroll handler from the topmost hit up.
    void Scroll(float x, float y, Vector2 notches);
    /// Feeds this frame's touches (touch 0 is the mouse) and wheel from the engine's input.
    void ProcessInput(const Input& input);

    /// True when an element that takes rays lies under the point (output pixels, y downwards).
    bool IsPointerOverUi(float x, float y) const;
    /// Every element under the point, topmost first.
    std::vector<UiRaycastHit> RaycastAll(float x, float y) const;
    /// The elements under the point whose object has the tag, topmost first.
    std::vector<UiRaycastHit> RaycastTagged(float x, float y, std::string_view tag) const;

    /// The state of a pointer that is down, or none.
    const PointerEventData* Pointer(int pointerId) const;

private:
    void press(PointerEventData& data);
    void move(PointerEventData& data);
    void release(PointerEventData& data);
    Vector2 toCanvas(float x, float y) const;
    // The topmost element under the point, else the world object there.
    Ref<GameObject> hoveredAt(float x, float y) const;

    IUiRaycaster& raycaster;
    IWorldRaycaster* worldRaycaster = nullptr;
    std::map<int, PointerEventData> pointers;
};

}  // namespace brindle
