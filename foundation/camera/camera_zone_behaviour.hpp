#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/i_pointer_down_handler.hpp"

#include <functional>

namespace brindlemark {

class EventService;

/// A background zone of the world (an object with a collider): a press on it is reported to the tutorial as
/// TutorialButtonEvent(Background, the object's name) while the tutorial waits for a click on a sprite.
///
/// The zone's object lies on ZONE_LAYER, behind every other collider of the world (a larger z), so that whatever
/// stands in front of it takes the press first. Its collider is there for presses only: when the zone wakes, the
/// layer stops meeting every layer, so nothing that moves collides with it or sees it through a trigger.
class CameraZoneBehaviour : public brindle::Component,
                            public brindle::IInjectable,
                            public brindle::IPointerDownHandler {
public:
    /// The physics layer of the zone objects.
    static constexpr int ZONE_LAYER = 9;

    /// Tells whether the tutorial waits for a click on a sprite.
    using WaitsForSpriteClick = std::function<bool()>;

    /// Resolves EventService, and the tutorial's gate (ITutorialGate) when bound (without it no press is reported).
    void Inject(brindle::Container& container) override;
    /// The same with explicit collaborators; eventService must outlive the component.
    void Inject(EventService& eventService, WaitsForSpriteClick waitsForSpriteClick);

    void OnPointerDown(brindle::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    EventService* _eventService = nullptr;
    WaitsForSpriteClick _waitsForSpriteClick;
};

}  // namespace brindlemark
