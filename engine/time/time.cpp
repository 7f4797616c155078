#include "engine/time/time.hpp"

#include <cmath>

namespace brindle {

void Time::BeginFrame(float realDt) {
    if (!(realDt > 0.0f) || std::isinf(realDt)) realDt = realDt > 0.0f ? MAX_DELTA_TIME : 0.0f;
    ++frameCount;
    inFixedStep = false;
    unscaledDeltaTime = realDt;
    const float capped = realDt < MAX_DELTA_TIME ? realDt : MAX_DELTA_TIME;
    deltaTime = capped * timeScale;
    timeSinceStart += deltaTime;
    realTimeSinceStart += unscaledDeltaTime;
    fixedAccumulator += deltaTime;
}

bool Time::TakeFixedStep() {
    // Frames of exactly one step (0.02f) must give exactly one step, so the comparison allows for the rounding
    // of the float deltas that were summed into the accumulator.
    constexpr double step = FIXED_DELTA_TIME;
    if (fixedAccumulator + 1e-7 < step) {
        inFixedStep = false;
        return false;
    }
    fixedAccumulator -= step;
    if (fixedAccumulator < 0.0) fixedAccumulator = 0.0;
    inFixedStep = true;
    return true;
}

}  // namespace brindle
