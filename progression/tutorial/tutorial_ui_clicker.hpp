#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/i_pointer_click_handler.hpp"

namespace brindle {
class Container;
}

namespace brindlemark {

class EventService;

/// Turns a tap on a canvas element into a tutorial tap: TutorialButtonEvent(Background when IsBackground, else
/// Button; Subject = the element's object name). The element needs a graphic that takes rays.
class TutorialUIClicker : public brindle::Component, public brindle::IInjectable, public brindle::IPointerClickHandler {
public:
    /// Set in the template: the element stands for the screen's background.
    bool IsBackground = false;

    /// Resolves the EventService.
    void Inject(brindle::Container& container) override;
    /// Keeps the bus (must outlive the component).
    void Inject(EventService& eventService) { _eventService = &eventService; }

    /// Publishes the tap as the pointer would.
    void Click();
    void OnPointerClick(brindle::PointerEventData& data) override;

private:
    EventService* _eventService = nullptr;
};

}  // namespace brindlemark
