#pragma once

namespace brindlemark {

/// The game clock switch, as timers and walkers see it.
class ITimeService {
public:
    virtual ~ITimeService() = default;

    /// Whether game time runs. Setting it stops (false) or restarts (true) game time for the whole game; the last
    /// writer wins.
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
    /// Game-time seconds of the current frame: the engine's scaled frame time, 0 while game time is stopped.
    virtual float DeltaTime() const = 0;
    /// Real-time seconds of the current frame, running also while game time is stopped.
    virtual float RealDeltaTime() const = 0;
};

}  // namespace brindlemark
