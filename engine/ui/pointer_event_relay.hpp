#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/i_begin_drag_handler.hpp"
#include "engine/ui/i_drag_handler.hpp"
#include "engine/ui/i_end_drag_handler.hpp"
#include "engine/ui/i_pointer_click_handler.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"
#include "engine/ui/i_pointer_up_handler.hpp"
#include "engine/ui/ui_event.hpp"

#include <string>
#include <vector>

namespace brindle {

class GameObject;
class UiMethodRegistry;

/// Passes the pointer events of its element on: to listeners added in code and to template-bound calls (a card's
/// pointer down and up bound to its drag handler). Each event has its own three parallel lists of targets,
/// methods ("DragObjectBehaviour.PointerDown") and arguments. Destroying the relay stops the forwarding.
/// A relay without drag listeners takes no drags: they go on to the drag handler above it (a list item's scroll
/// view), which also takes the press away from the item, so a drag never ends in a click.
class PointerEventRelay : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerClickHandler,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler,
                          public IInjectable {
public:
    enum class EventKind { Down = 0, Up, Click, BeginDrag, Drag, EndDrag, Count };

    /// Listeners per event kind.
    UiEvent<PointerEventData&>& On(EventKind kind) { return listeners[static_cast<int>(kind)]; }

    std::vector<Ref<GameObject>> DownTargets;
    std::vector<std::string> DownMethods;
    std::vector<std::string> DownArguments;
    std::vector<Ref<GameObject>> UpTargets;
    std::vector<std::string> UpMethods;
    std::vector<std::string> UpArguments;
    std::vector<Ref<GameObject>> ClickTargets;
    std::vector<std::string> ClickMethods;
    std::vector<std::string> ClickArguments;

    /// Uses this registry for the bound calls (not owned).
    void SetMethods(const UiMethodRegistry* registry) { methods = registry; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    bool TakesDrags() const override;
    void Inject(Container& container) override;

private:
    void relay(EventKind kind, PointerEventData& data);
    UiEvent<PointerEventData&> listeners[static_cast<int>(EventKind::Count)];
    const UiMethodRegistry* methods = nullptr;
};

}  // namespace brindle
