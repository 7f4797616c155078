#pragma once

namespace brindlemark {

class ITimeService;

/// A countdown updated once per frame, on game time or, when direct, on real time. A timer of length T reports
/// its end on the first update after T seconds have been counted (one frame late).
class GameTimer {
public:
    /// timeService must outlive the timer. time in seconds.
    GameTimer(const ITimeService& timeService, float time, bool direct = false);

    /// True when no time is left (or it is not a number), without counting; otherwise counts this frame's time
    /// and answers false, also when that brings the time left to 0.
    bool Update();
    /// Seconds left (0 or less once run out).
    float GetCurrentTime() const { return _time; }

private:
    const ITimeService* _timeService;
    float _time;
    bool _direct;
};

}  // namespace brindlemark
