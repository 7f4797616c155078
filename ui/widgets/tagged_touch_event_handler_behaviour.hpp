#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"

#include <string>

namespace brindlemark {

class EventService;

/// An element whose touch (OnTouch, bound in the template) publishes UiButtonPressedEvent {Tag, no data, this
/// object} under the key Bus, or without key when Bus is empty. No sound.
class TaggedTouchEventHandlerBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    std::string Tag;
    /// The bus key; empty for none.
    std::string Bus;

    void Inject(brindle::Container& container) override;
    void OnTouch();

private:
    EventService* _eventService = nullptr;
};

}  // namespace brindlemark
