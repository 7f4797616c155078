/*
 * Turns a touch into a bus message that carries the tag and a reference to the touched object; the
 * empty std::any stands for no data. Touches before injection are dropped.
 */
#include "ui/widgets/tagged_touch_event_handler_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_button_pressed_event.hpp"

#include <any>

namespace brindlemark {

void TaggedTouchEventHandlerBehaviour::Inject(brindle::Container& container) {
    _eventService = &container.Resolve<EventService>();
}

void TaggedTouchEventHandlerBehaviour::OnTouch() {
    if (!_eventService) return;
    _eventService->SendMessage(UiButtonPressedEvent(Tag, GetGameObject().GetRef(), std::any()), Bus);
}

}  // namespace brindlemark
