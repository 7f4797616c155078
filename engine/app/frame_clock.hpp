#pragma once

#include <chrono>
#include <optional>

namespace brindle {

/// The real time that each frame advances: a fixed step, or the wall clock between frames.
class FrameClock {
public:
    /// With a step, every frame lasts exactly that many seconds; without, frames measure the wall clock.
    explicit FrameClock(std::optional<float> fixedDt) : fixed(fixedDt), last(std::chrono::steady_clock::now()) {}

    /// The seconds of the frame that starts now: the step, or the wall time since the previous call (since
    /// construction for the first).
    float Next() {
        const auto now = std::chrono::steady_clock::now();
        const float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        return fixed ? *fixed : measured;
    }

    /// The fixed step, if any.
    std::optional<float> FixedDt() const { return fixed; }

private:
    std::optional<float> fixed;
    std::chrono::steady_clock::time_point last;
};

}  // namespace brindle
