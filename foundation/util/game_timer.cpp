/*
 * Each Update takes one frame's delta off a stored number of seconds.
 */
#include "foundation/util/game_timer.hpp"

#include "foundation/services/i_time_service.hpp"

namespace brindlemark {

GameTimer::GameTimer(const ITimeService& timeService, float time, bool direct)
    : _timeService(&timeService), _time(time), _direct(direct) {}

bool GameTimer::Update() {
    // Written negated so that NaN, which fails every ordering comparison, ends the timer.
    if (!(_time > 0.0f)) return true;
    _time -= _direct ? _timeService->RealDeltaTime() : _timeService->DeltaTime();
    return false;
}

}  // namespace brindlemark
