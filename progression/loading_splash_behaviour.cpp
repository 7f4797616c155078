/*
 * Keeps a count of open backend calls and ties the overlay, the back key and game time to it.
 * StartLoading raises the count, FinishLoading and RetryLoading lower it, but only FinishLoading
 * releases what is held when it reaches 0. The first hold of a switch records its earlier state,
 * and release() uses that record to put it back.
 */
#include "progression/loading_splash_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/routine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "foundation/services/i_time_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/util/log_util.hpp"

#include <cmath>
#include <utility>

namespace brindlemark {
namespace {

// The parameters are taken by value because the coroutine keeps its own copies across the wait;
// references could dangle by then.
brindle::Routine runAfterRealSeconds(float seconds, std::function<void()> action) {
    co_await brindle::WaitRealSeconds(seconds);
    action();
}

}  // namespace

void LoadingSplashBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<ITimeService>(), container.Resolve<UiService>(),
           container.TryResolve<LocalizationService>());
}

void LoadingSplashBehaviour::Inject(ITimeService& timeService, UiService& uiService, const LocalizationService* texts) {
    _timeService = &timeService;
    _uiService = &uiService;
    _texts = texts;
}

void LoadingSplashBehaviour::StartLoading(bool silent) {
    if (!silent) {
        showOverlay(false);
        holdBackstack();
    }
    // Silent calls count as well, so an overlay raised by a visible call stays until they are
    // answered too.
    ++_loadings;
}

void LoadingSplashBehaviour::FinishLoading() {
    if (_loadings > 0) --_loadings;
    if (_loadings == 0) release();
}

void LoadingSplashBehaviour::RetryLoading(const std::string& error, std::function<void()> retryCallback) {
    // The repeat counts itself again when it starts.
    if (_loadings > 0) --_loadings;
    showOverlay(true);
    holdBackstack();
    holdTime();
    LogUtil::Warning("Failed loading: {0}\nRetrying in {1} seconds", error, static_cast<int>(RETRY_DELAY));
    ++_pendingRetries;
    auto repeat = [this, alive = std::weak_ptr<bool>(_alive), retryCallback = std::move(retryCallback)] {
        // The weak pointer is tested before any member is touched, since the component may be gone
        // after the wait. The count drops first, so the callback no longer sees its own repeat as
        // pending.
        if (!alive.expired()) --_pendingRetries;
        if (retryCallback) retryCallback();
    };
    // A routine of the scene, not of this component, so that it runs on while the overlay is hidden.
    GetScene().StartRoutine(runAfterRealSeconds(RETRY_DELAY, std::move(repeat)));
}

void LoadingSplashBehaviour::Update() {
    if (!_timeService) return;
    const float dt = _timeService->RealDeltaTime();
    if (brindle::Image* arrows = Arrows.Get()) {
        brindle::Transform& t = arrows->GetGameObject().GetTransform();
        // The remainder keeps the angle from growing: 359 degrees plus 70 * 0.1 gives 366, stored
        // as 6.
        t.SetLocalRotation(std::fmod(t.LocalRotation() + ARROWS_SPEED * dt, 360.0f));
    }
}

void LoadingSplashBehaviour::showOverlay(bool withCaption) {
    if (brindle::GameObject* overlay = Overlay.Get()) overlay->SetActive(true);
    brindle::Text* caption = Caption.Get();
    if (!caption) return;
    if (withCaption && _texts) caption->SetText(_texts->Localize(CAPTION_KEY));
    caption->GetGameObject().SetActive(withCaption);
}

void LoadingSplashBehaviour::hideOverlay() {
    if (brindle::GameObject* overlay = Overlay.Get()) overlay->SetActive(false);
}

void LoadingSplashBehaviour::holdBackstack() {
    if (!_uiService) return;
    // Only the first hold records the state; a second failure would otherwise read the overlay's
    // own block as the state to return to.
    if (!_backstack.Holding) _backstack = {true, _uiService->BackstackBlocked()};
    _uiService->BlockBackstack(true);
}

void LoadingSplashBehaviour::holdTime() {
    if (!_timeService) return;
    if (!_time.Holding) _time = {true, _timeService->Active()};
    _timeService->SetActive(false);
}

void LoadingSplashBehaviour::release() {
    hideOverlay();
    // Give back only what the overlay still holds: a switch someone else changed meanwhile is theirs now.
    if (_time.Holding) {
        // If game time was already stopped before the overlay, Before is false and it stays
        // stopped.
        if (_timeService && !_timeService->Active()) _timeService->SetActive(_time.Before);
        _time = {};
    }
    if (_backstack.Holding) {
        if (_uiService && _uiService->BackstackBlocked()) _uiService->BlockBackstack(_backstack.Before);
        _backstack = {};
    }
}

}  // namespace brindlemark
