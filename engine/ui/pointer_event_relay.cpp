/*
 * Sends every pointer event through relay, which first calls the listeners added in code and then,
 * for down, up and click, the template-bound methods. The bound calls need a registry, which comes
 * from SetMethods or from Inject.
 */
#include "engine/ui/pointer_event_relay.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_method_registry.hpp"

namespace brindle {

void PointerEventRelay::relay(EventKind kind, PointerEventData& data) {
    // A listener may destroy this relay, so the handle is checked before any member is touched
    // again.
    const Ref<PointerEventRelay> self = this;
    On(kind).Invoke(data);
    if (!self) return;
    const std::string& owner = GetGameObject().Name();
    switch (kind) {
        case EventKind::Down:
            UiMethodRegistry::InvokeAll(methods, DownTargets, DownMethods, DownArguments, owner);
            break;
        case EventKind::Up:
            UiMethodRegistry::InvokeAll(methods, UpTargets, UpMethods, UpArguments, owner);
            break;
        case EventKind::Click:
            UiMethodRegistry::InvokeAll(methods, ClickTargets, ClickMethods, ClickArguments, owner);
            break;
        // The drag kinds have no bound lists; code listeners are their only receivers.
        default:
            break;
    }
}

void PointerEventRelay::OnPointerDown(PointerEventData& data) { relay(EventKind::Down, data); }
void PointerEventRelay::OnPointerUp(PointerEventData& data) { relay(EventKind::Up, data); }
void PointerEventRelay::OnPointerClick(PointerEventData& data) { relay(EventKind::Click, data); }
void PointerEventRelay::OnBeginDrag(PointerEventData& data) { relay(EventKind::BeginDrag, data); }
void PointerEventRelay::OnDrag(PointerEventData& data) { relay(EventKind::Drag, data); }
void PointerEventRelay::OnEndDrag(PointerEventData& data) { relay(EventKind::EndDrag, data); }

bool PointerEventRelay::TakesDrags() const {
    // A listener on any one of the three drag kinds is enough to claim the whole drag.
    for (EventKind kind : {EventKind::BeginDrag, EventKind::Drag, EventKind::EndDrag})
        if (listeners[static_cast<int>(kind)].ListenerCount() > 0) return true;
    return false;
}

void PointerEventRelay::Inject(Container& container) {
    // A registry that was set earlier is kept over the container's.
    if (!methods) methods = container.TryResolve<UiMethodRegistry>();
}

}  // namespace brindle
