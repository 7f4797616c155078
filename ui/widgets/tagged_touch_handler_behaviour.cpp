/*
 * Turns a tap into a sound and a bus event, using services handed over by injection.
 */
#include "ui/widgets/tagged_touch_handler_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_button_pressed_event.hpp"
#include "foundation/sound/sound_manager.hpp"

namespace brindlemark {

void TaggedTouchHandlerBehaviour::Inject(brindle::Container& container) {
    // Only the sound manager is optional; without it taps are still published, silently.
    InjectTouch(container.Resolve<EventService>(), container.TryResolve<SoundManager>());
}

void TaggedTouchHandlerBehaviour::HandleClick() {
    // A tap refused here is dropped, not queued for later.
    if (!TouchEnabled() || !_eventService) return;
    if (_soundManager) _soundManager->SoundPlayByType("Button_4");
    _eventService->SendMessage(UiButtonPressedEvent(Tag, GetGameObject().GetRef(), Data));
}

}  // namespace brindlemark
