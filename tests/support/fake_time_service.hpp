#pragma once

#include "foundation/services/i_time_service.hpp"

namespace brindlemark {

/// A game clock for tests: each frame's game and real durations are set by hand.
class FakeTimeService : public ITimeService {
public:
    bool Active() const override { return active; }
    void SetActive(bool value) override { active = value; }
    float DeltaTime() const override { return active ? frame : 0.0f; }
    float RealDeltaTime() const override { return frame; }

    /// The duration of the frames that follow, in seconds.
    void SetFrame(float seconds) { frame = seconds; }

private:
    bool active = true;
    float frame = 0.0f;
};

}  // namespace brindlemark
