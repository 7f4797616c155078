/*
 * Each Update adds the frame's game time to a counter, which is compared with a target. The
 * counter is not clamped, so the normalized value can pass 1: 3 seconds of 2 give 1.5.
 */
#include "foundation/util/game_timer_advanced.hpp"

#include "foundation/services/i_time_service.hpp"

namespace brindlemark {

GameTimerAdvanced::GameTimerAdvanced(const ITimeService& timeService, float timer, float time)
    : _timeService(&timeService), _timer(timer), _time(time) {}

GameTimerAdvanced::GameTimerAdvanced(const ITimeService& timeService, float time)
    : GameTimerAdvanced(timeService, 0.0f, time) {}

bool GameTimerAdvanced::Update() {
    _timer += _timeService->DeltaTime();
    return IsFinished();
}

float GameTimerAdvanced::GetNormalizeTimer() const {
    if (!(_time > 0.0f)) return 1.0f;
    return _timer / _time;
}

}  // namespace brindlemark
