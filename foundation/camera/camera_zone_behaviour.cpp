/*
 * Passes presses on a zone to the tutorial and takes the zone's layer out of physics contacts.
 * Inject supplies the event service and the question whether a press is awaited, which
 * OnPointerDown asks anew at each press.
 */
#include "foundation/camera/camera_zone_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/services/i_tutorial_gate.hpp"

namespace brindlemark {

void CameraZoneBehaviour::Inject(brindle::Container& container) {
    WaitsForSpriteClick waits;
    if (container.HasBinding<ITutorialGate>()) {
        const ITutorialGate* tutorial = &container.Resolve<ITutorialGate>();
        // The lambda keeps a bare pointer, so the gate must outlive this component. Without a gate
        // the function stays empty.
        waits = [tutorial] { return tutorial->HasWaitSpriteClick(); };
    }
    Inject(container.Resolve<EventService>(), std::move(waits));
}

void CameraZoneBehaviour::Inject(EventService& eventService, WaitsForSpriteClick waitsForSpriteClick) {
    _eventService = &eventService;
    _waitsForSpriteClick = std::move(waitsForSpriteClick);
}

void CameraZoneBehaviour::Awake() {
    brindle::Physics2D* physics = brindle::Physics2D::Of(GetScene());
    // A scene without 2D physics has no contacts to switch off.
    if (!physics) return;
    // A zone covers the whole battle ground or town: walkers and projectiles must pass through it unseen.
    for (int layer = 0; layer < brindle::PHYSICS_LAYER_COUNT; ++layer) physics->IgnoreLayerCollision(ZONE_LAYER, layer);
}

void CameraZoneBehaviour::OnPointerDown(brindle::PointerEventData&) {
    // The emptiness test must precede the call, as calling an empty std::function throws.
    if (!_eventService || !_waitsForSpriteClick || !_waitsForSpriteClick()) return;
    _eventService->SendMessage(TutorialButtonEvent(ETutorialClickType::Background, GetGameObject().Name()));
}

}  // namespace brindlemark
