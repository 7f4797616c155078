#pragma once

#include "engine/scene/component.hpp"

namespace brindlemark {

/// Destroys its object a while after it was told to (for effects that templates or animations end).
class ParticlesDeleteScript : public brindle::Component {
public:
    /// Seconds from the call to the destruction.
    static constexpr float DELETE_DELAY = 3.0f;

    /// Destroys the object after DELETE_DELAY seconds.
    void JustDestroy() { _timer = DELETE_DELAY; }
    /// Lets the effect end, then destroys the object after DELETE_DELAY seconds.
    void StartDestroy();

protected:
    void Update() override;

private:
    float _timer = 0.0f;
};

}  // namespace brindlemark
