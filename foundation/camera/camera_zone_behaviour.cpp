#include "foundation/camera/camera_zone_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/services/i_tutorial_gate.hpp"

namespace brindlemark {

void CameraZoneBehaviour::Inject(brindle::Container& container) {
    WaitsForSpriteClick waits;
    if (container.HasBinding<ITutorialGate>()) {
        const ITutorialGate* tutorial = &container.Resolve<ITutorialGate>();
        waits = [tutorial] { return tutorial->HasWaitSpriteClick(); };
    }
    Inject(container.Resolve<EventService>(), std::move(waits));
}

void CameraZoneBehaviour::Inject(EventService& eventService, WaitsForSpriteClick waitsForSpriteClick) {
    _eventService = &eventService;
    _waitsForSpriteClick = std::move(waitsForSpriteClick);
}

void CameraZoneBehaviour::OnPointerDown(brindle::PointerEventData&) {
    if (!_eventService || !_waitsForSpriteClick || !_waitsForSpriteClick()) return;
    _eventService->SendMessage(TutorialButtonEvent(ETutorialClickType::Background, GetGameObject().Name()));
}

}  // namespace brindlemark
