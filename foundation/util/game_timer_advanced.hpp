#pragma once

namespace brindlemark {

class ITimeService;

/// A count-up on game time towards a target, updated once per frame.
class GameTimerAdvanced {
public:
    /// timeService must outlive the timer. Counting from timer seconds towards time seconds.
    GameTimerAdvanced(const ITimeService& timeService, float timer, float time);
    /// Counting from 0 towards time seconds.
    GameTimerAdvanced(const ITimeService& timeService, float time);

    /// Counts this frame's game time, then true when the target is reached.
    bool Update();
    /// True when the count has reached the target.
    bool IsFinished() const { return _timer >= _time; }

    void Reset() { _timer = 0.0f; }
    void Reset(float timer) { _timer = timer; }
    void Reset(float timer, float time) {
        _timer = timer;
        _time = time;
    }

    /// Seconds counted.
    float GetTimer() const { return _timer; }
    /// count / target; 1 when the target is 0 or less (such a timer is finished at once).
    float GetNormalizeTimer() const;

private:
    const ITimeService* _timeService;
    float _timer;
    float _time;
};

}  // namespace brindlemark
