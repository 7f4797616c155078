/*
 * Keeps the open screens in a vector whose last element is the top one. Pushing creates the object
 * through the factory, hides the old top and hands the parameter over; popping destroys the top,
 * tells listeners the result and shows the one below. Camera and game time are switched along the
 * way, judged by the stack's depth, and since listeners may push or pop during a message, the
 * depth is read afresh after each one.
 */
#include "foundation/services/ui_service.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/ui_menu_closed_event.hpp"
#include "foundation/events/ui_mobile_back_event.hpp"
#include "foundation/events/ui_pop_backstack.hpp"
#include "foundation/factories/factory_description_builder.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/i_camera_control.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"
#include "foundation/util/log_util.hpp"

#include <utility>

namespace brindlemark {

UiService::UiService(EventService& eventService, ITimeService& timeService, UiFactory& factory, ICameraControl* camera)
    : _eventService(eventService),
      _cameraService(camera),
      _timeService(timeService),
      _subscriptions(eventService),
      _factory(factory) {
    _subscriptions.Subscribe(this, &UiService::handleUiMobileBackEvent);
}

std::unique_ptr<UiService> UiService::Create(brindle::Container& container) {
    return std::make_unique<UiService>(container.Resolve<EventService>(), container.Resolve<ITimeService>(),
                                       container.Resolve<UiFactory>(), container.TryResolve<ICameraControl>());
}

BackstackHandlerBehaviour* UiService::Top() const { return _stack.empty() ? nullptr : _stack.back().Get(); }

brindle::GameObject* UiService::AddToBackstack(std::string_view key, std::any parameter) {
    const bool firstScreen = _stack.empty();
    // Kept so that a failed first push puts back the value found here, which may have been false
    // already.
    const bool ptzBefore = _cameraService && _cameraService->EnablePtz();
    if (firstScreen && _cameraService) _cameraService->SetEnablePtz(false);
    const auto restoreCamera = [&] {
        if (firstScreen && _cameraService) _cameraService->SetEnablePtz(ptzBefore);
    };

    brindle::GameObject* object = _factory.Create(
        FactoryDescriptionBuilder::Object(EFactoryType::UI).Template(key).UseDefaultTemplatePosition().Build());
    if (!object) {
        restoreCamera();
        return nullptr;
    }
    auto* screen = object->GetComponent<BackstackHandlerBehaviour>();
    if (!screen) {
        LogUtil::Debug("Wrong object added to backstack");
        object->Destroy();
        restoreCamera();
        return nullptr;
    }

    // Level() is read before the push, so it is the depth to return to: a pausing screen opened
    // over one other stores 1, and time restarts when one screen is left. Further pausing screens
    // find a value other than -1 and leave it alone.
    if (screen->Pause && _unpauseBackstackLevel == -1) {
        _unpauseBackstackLevel = Level();
        _timeService.SetActive(false);
    }
    // Must come before the push, while Top() still gives the screen being covered.
    if (BackstackHandlerBehaviour* top = Top()) top->Hide();
    _stack.emplace_back(screen);
    // The screen gets its index in the stack: 0 for the first, 1 for the next.
    screen->HandlePushBackstack(Level() - 1, std::move(parameter));
    return object;
}

void UiService::PopBackstack(std::any result) {
    if (!_stack.empty()) {
        // Taken off the stack before it is destroyed, so Level() and Top() no longer count it.
        brindle::Ref<BackstackHandlerBehaviour> closed = _stack.back();
        _stack.pop_back();
        if (closed) closed->GetGameObject().Destroy();
    }
    if (!_stack.empty()) {
        brindle::Ref<BackstackHandlerBehaviour> top = _stack.back();
        _eventService.SendMessage(UiPopBackstack(Level() - 1, std::move(result)));
        // A handler may have opened another screen meanwhile; then that one stays on top.
        if (top && !_stack.empty() && _stack.back() == top) top->Show();
    }
    // Tested after the message, because a handler may have opened a screen on the stack.
    if (_stack.empty() && _cameraService) _cameraService->SetEnablePtz(true);
    if (_unpauseBackstackLevel != -1 && Level() == _unpauseBackstackLevel) {
        _eventService.SendMessage(UiMenuClosedEvent());
        _timeService.SetActive(true);
        _unpauseBackstackLevel = -1;
    }
}

bool UiService::handleUiMobileBackEvent(const UiMobileBackEvent&) {
    if (!_blockBackstack) PopBackstack();
    return true;
}

}  // namespace brindlemark
