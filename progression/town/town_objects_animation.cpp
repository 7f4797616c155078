/*
 * Plays a town object's animation: "Idle" once at the start, or "Action" each time a random pause
 * runs out. StartAction chooses between them from the record, so SetModel must come first; only
 * the second case creates the timer, and without a timer Update does nothing.
 */
#include "progression/town/town_objects_animation.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/services/i_time_service.hpp"

namespace brindlemark {

void TownObjectsAnimation::Inject(brindle::Container& container) { Inject(container.Resolve<ITimeService>()); }

void TownObjectsAnimation::Inject(const ITimeService& timeService) {
    _timeService = &timeService;
    _myAnimator = GetGameObject().GetComponent<brindle::Animator>();
}

brindle::Animator* TownObjectsAnimation::animator() {
    // Inject looks only on the object itself; the children are searched here on first need, and
    // again while none is found.
    if (!_myAnimator) _myAnimator = GetGameObject().GetComponentInChildren<brindle::Animator>();
    return _myAnimator.Get();
}

void TownObjectsAnimation::SetModel(const std::any& model) {
    if (const TownSimpleModel* record = ModelAs<TownSimpleModel>(model)) _model = *record;
}

void TownObjectsAnimation::StartAction(CityManager&) {
    if (!_model || !_model->WithAction) {
        if (brindle::Animator* a = animator()) a->Play("Idle");
        return;
    }
    if (_timeService) _timer.emplace(*_timeService, brindle::Random::Shared().Range(MIN_PAUSE, MAX_PAUSE));
}

void TownObjectsAnimation::Update() {
    if (!_timer || !_timeService) return;
    if (!_timer->Update()) return;
    if (brindle::Animator* a = animator()) a->Play("Action");
    // A fresh timer gives each pause its own random length, whether or not an animator was there
    // to play.
    _timer.emplace(*_timeService, brindle::Random::Shared().Range(MIN_PAUSE, MAX_PAUSE));
}

void TownObjectsAnimation::Destroy() {
    if (!GetGameObject().IsDestroyed()) GetGameObject().Destroy();
}

}  // namespace brindlemark
