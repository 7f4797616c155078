#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"

#include <functional>

namespace brindlemark {

class EventService;

/// A background zone of the world (an object with a collider): a press on it is reported to the tutorial as
/// TutorialButtonEvent(Background, the object's name) while the tutorial waits for a click on a sprite.
class CameraZoneBehaviour : public brindle::Component,
                            public brindle::IInjectable,
                            public brindle::IPointerDownHandler {
public:
    /// Tells whether the tutorial waits for a click on a sprite.
    using WaitsForSpriteClick = std::function<bool()>;

    /// Resolves EventService, and the tutorial's gate (ITutorialGate) when bound (without it no press is reported).
    void Inject(brindle::Container& container) override;
    /// The same with explicit collaborators; eventService must outlive the component.
    void Inject(EventService& eventService, WaitsForSpriteClick waitsForSpriteClick);

    void OnPointerDown(brindle::PointerEventData& data) override;

private:
    EventService* _eventService = nullptr;
    WaitsForSpriteClick _waitsForSpriteClick;
};

}  // namespace brindlemark
