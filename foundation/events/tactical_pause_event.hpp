#pragma once

namespace brindlemark {

/// The tactical pause was switched.
class TacticalPauseEvent {
public:
    explicit TacticalPauseEvent(bool state) : State(state) {}

    /// True: the pause is on.
    bool State = false;
};

}  // namespace brindlemark
