/*
 * Publishes a tap on a canvas element as a tutorial button event on the bus, under the element's
 * own object name.
 */
#include "progression/tutorial/tutorial_ui_clicker.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_button_event.hpp"

namespace brindlemark {

void TutorialUIClicker::Inject(brindle::Container& container) { Inject(container.Resolve<EventService>()); }

void TutorialUIClicker::Click() {
    // A tap that comes before injection is dropped, as there is no bus to send it on.
    if (!_eventService) return;
    _eventService->SendMessage(TutorialButtonEvent(
        IsBackground ? ETutorialClickType::Background : ETutorialClickType::Button, GetGameObject().Name()));
}

void TutorialUIClicker::OnPointerClick(brindle::PointerEventData&) { Click(); }

}  // namespace brindlemark
