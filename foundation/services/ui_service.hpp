#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/events/subscription_holder.hpp"

#include <any>
#include <memory>
#include <string_view>
#include <vector>

namespace brindle {
class Container;
class GameObject;
}  // namespace brindle

namespace brindlemark {

class BackstackHandlerBehaviour;
class EventService;
class ICameraControl;
class ITimeService;
class UiFactory;
class UiMobileBackEvent;

/// The back stack of screens (a container singleton). Only the top screen is visible; covered screens are hidden
/// and shown again when they come back on top. A screen opened with AddToBackstack is the UI template named by
/// its key ("TowerMenu\\Menu" -> "Prefabs/ui/towermenu\\menu") and must carry a BackstackHandlerBehaviour.
///
/// Closing a screen (PopBackstack) destroys it and sends UiPopBackstack with the result to the screen now on top
/// (before it is shown again); popping the last screen sends none. The first pausing screen stops game time, which
/// restarts (with UiMenuClosedEvent) when the stack falls back to the depth below it. Camera pan and zoom are off
/// while any screen is open. The back key (UiMobileBackEvent) pops the top screen unless BlockBackstack(true).
/// Main thread only; calls from bus handlers run at once.
class UiService {
public:
    /// All must outlive the service; camera may be nullptr (then pan and zoom are not switched).
    UiService(EventService& eventService, ITimeService& timeService, UiFactory& factory,
              ICameraControl* camera = nullptr);
    /// Container factory: EventService, ITimeService, UiFactory, and ICameraControl when bound.
    static std::unique_ptr<UiService> Create(brindle::Container& container);
    UiService(const UiService&) = delete;
    UiService& operator=(const UiService&) = delete;

    /// Opens the screen of the key on top with a parameter; its object, or nullptr when the template is missing
    /// or carries no screen component (then nothing is pushed, what was switched off is switched on again and a
    /// line is logged).
    brindle::GameObject* AddToBackstack(std::string_view key, std::any parameter = {});
    /// Closes the top screen with a result (nothing to close: only the camera and pause steps run).
    void PopBackstack(std::any result = {});
    /// The number of screens on the stack.
    int Level() const { return static_cast<int>(_stack.size()); }
    /// While true the back key does nothing.
    void BlockBackstack(bool state) { _blockBackstack = state; }
    bool BackstackBlocked() const { return _blockBackstack; }
    /// The factory used for screens.
    UiFactory& Factory() const { return _factory; }
    /// The top screen, or nullptr.
    BackstackHandlerBehaviour* Top() const;

private:
    bool handleUiMobileBackEvent(const UiMobileBackEvent& message);

    EventService& _eventService;
    ICameraControl* _cameraService;
    ITimeService& _timeService;
    std::vector<brindle::Ref<BackstackHandlerBehaviour>> _stack;
    SubscriptionHolder _subscriptions;
    bool _blockBackstack = false;
    int _unpauseBackstackLevel = -1;
    UiFactory& _factory;
};

}  // namespace brindlemark
