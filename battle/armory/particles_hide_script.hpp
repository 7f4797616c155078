#pragma once

#include "engine/scene/component.hpp"

namespace brindlemark {

/// On a pooled particle effect: counts down and then hands the effect (and the trail it carries, its first child
/// not named "trailMarker") back to their pools.
class ParticlesHideScript : public brindle::Component {
public:
    /// Seconds a self-hiding effect lives after it becomes active.
    static constexpr float SELF_HIDE_TIME = 1.0f;

    /// Hide by itself SELF_HIDE_TIME seconds after becoming active (template field).
    bool _hideSelf = false;

    /// Starts (or restarts) the countdown, in seconds of frame time.
    void Hide(float time) { _timer = time; }
    float Timer() const { return _timer; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _timer = 0.0f;
};

}  // namespace brindlemark
