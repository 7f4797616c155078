/*
 * Fills an image from a game-time timer: Play sets the starting share and arms the timer, and
 * Update moves it on while the bar is active and game time runs.
 */
#include "battle/ui/progressbar_recharge.hpp"

#include "engine/di/container.hpp"
#include "engine/ui/image.hpp"
#include "foundation/services/i_time_service.hpp"

namespace brindlemark {

void ProgressbarRecharge::Inject(brindle::Container& container) { Inject(container.Resolve<ITimeService>()); }

void ProgressbarRecharge::setFill(float fill) {
    if (brindle::Image* image = _image.Get()) image->FillAmount = fill;
}

float ProgressbarRecharge::Fill() const {
    const brindle::Image* image = _image.Get();
    return image ? image->FillAmount : 0.0f;
}

void ProgressbarRecharge::Play(float start, float time) {
    if (time == 0.0f || !_timeService) return;
    _active = true;
    // Play(5, 20) starts the bar at 5 / 20 = 0.25; the early return for 0 keeps this division
    // valid.
    setFill(start / time);
    if (!_chargeTimer) {
        _chargeTimer.emplace(*_timeService, start, time);
    } else {
        _chargeTimer->Reset(start);
    }
}

void ProgressbarRecharge::Update() {
    if (!_active || !_chargeTimer || !_timeService || !_timeService->Active()) return;
    _chargeTimer->Update();
    // A finished charge shows an empty bar, not a full one.
    setFill(_chargeTimer->IsFinished() ? 0.0f : _chargeTimer->GetNormalizeTimer());
}

}  // namespace brindlemark
