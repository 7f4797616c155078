/*
 * Keeps background layers in step with the camera. Injection records the camera's starting
 * position and subscribes to its moves; the handler then works out layer positions from that
 * start, not from the previous event, so rounding errors do not add up.
 */
#include "foundation/camera/parallax_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/camera/camera_service.hpp"
#include "foundation/events/camera_moved_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/subscription_holder.hpp"

namespace brindlemark {

void ParallaxBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<CameraService>(), container.Resolve<EventService>());
}

void ParallaxBehaviour::Inject(CameraService& cameraService, EventService& eventService) {
    _cameraService = &cameraService;
    _eventService = &eventService;
    _cameraStartPosition = cameraService.CurrentPosition();
    _subscriptions = std::make_unique<SubscriptionHolder>(eventService);
    _subscriptions->Subscribe(this, &ParallaxBehaviour::handleCameraMoved);
}

void ParallaxBehaviour::OnDestroy() {
    // Null when the component is destroyed without having been injected.
    if (_subscriptions) _subscriptions->Dispose();
}

bool ParallaxBehaviour::handleCameraMoved(const CameraMovedEvent& e) {
    const brindle::Vector3 d = e.Position - _cameraStartPosition;
    for (std::size_t i = 0; i < Layers.size() && i < SHIFTS_X.size(); ++i) {
        brindle::GameObject* layer = Layers[i].Get();
        if (!layer) continue;
        // With the camera 10 right and 5 up from its start, layer 1 lands at (6, 3, 0).
        layer->GetTransform().SetLocalPosition({d.x * SHIFTS_X[i], d.y * SHIFTS_Y[i], 0.0f});
    }
    // True lets later subscribers receive the move too.
    return true;
}

}  // namespace brindlemark
