#pragma once

#include "engine/di/i_injectable.hpp"
#include "engine/scene/component.hpp"

#include <any>
#include <string>

namespace brindlemark {

class EventService;
class SoundManager;

/// An element that reports its taps on the bus: HandleClick (bound in the template) plays "Button_4" and publishes
/// UiButtonPressedEvent {Tag, Data, this object} without key, but only once its owner has switched it on
/// (SetTouchEnabled); until then taps are ignored. Base of the tower menu's and the roster's cards and slots.
class TaggedTouchHandlerBehaviour : public brindle::Component, public brindle::IInjectable {
public:
    /// The tag published with a tap: usually a prefix, a bar and an id (EventIdHelper).
    std::string Tag;
    /// Published with a tap (may be empty).
    std::any Data;

    void Inject(brindle::Container& container) override;
    /// For tests and objects made in code; soundManager may be nullptr.
    void InjectTouch(EventService& eventService, SoundManager* soundManager) {
        _eventService = &eventService;
        _soundManager = soundManager;
    }

    /// Whether taps are reported (false until set).
    virtual bool TouchEnabled() const { return _touchEnabled; }
    virtual void SetTouchEnabled(bool value) { _touchEnabled = value; }

    /// Reports a tap while switched on.
    void HandleClick();

protected:
    EventService* _eventService = nullptr;
    SoundManager* _soundManager = nullptr;

private:
    bool _touchEnabled = false;
};

}  // namespace brindlemark
