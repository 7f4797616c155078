#pragma once

#include <cstdint>

namespace brindle {

/// The clocks of one scene. The scene advances it once per frame from the real frame time it is given (a manual
/// clock: tests and headless runs pass fixed steps), so nothing here reads the system clock.
///
/// - game time: the real frame time capped at MAX_DELTA_TIME, times the time scale; 0 while the scale is 0;
/// - real time: the unscaled frame time, not capped, unaffected by the scale;
/// - fixed steps: 0.02 s of game time each, collected by an accumulator (none while the scale is 0).
class Time {
public:
    /// Length of one physics step, in game-time seconds.
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    /// A frame longer than this (a stall, a breakpoint) counts as this long for game time, in seconds.
    static constexpr float MAX_DELTA_TIME = 0.333f;

    /// Game time of the current frame in seconds (0 while the scale is 0). Inside a fixed step it is the step.
    float DeltaTime() const { return inFixedStep ? FIXED_DELTA_TIME : deltaTime; }
    /// Real time of the current frame in seconds, whatever the scale.
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    /// Always FIXED_DELTA_TIME.
    float FixedDeltaTime() const { return FIXED_DELTA_TIME; }

    /// Factor from real to game time; the game uses 0 (stopped) and 1. Default 1. Negative values count as 0.
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale > 0.0f ? scale : 0.0f; }

    /// Game-time seconds since the scene's first frame.
    double TimeSinceStart() const { return timeSinceStart; }
    /// Real-time seconds since the scene's first frame.
    double RealTimeSinceStart() const { return realTimeSinceStart; }
    /// Frames begun so far: 0 before the first frame, 1 during the first.
    uint64_t FrameCount() const { return frameCount; }
    /// True while the scene runs its fixed-step calls.
    bool InFixedStep() const { return inFixedStep; }

    /// Starts a frame that took realDt seconds of real time (negative or not-a-number counts as 0).
    /// Called by the scene; a test drives time through Scene::Tick instead.
    void BeginFrame(float realDt);
    /// Takes one fixed step off the accumulator when a whole one is due; marks the step as running.
    /// Called by the scene in a loop after BeginFrame.
    bool TakeFixedStep();
    /// Ends the fixed-step phase of the frame.
    void EndFixedSteps() { inFixedStep = false; }

private:
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double timeSinceStart = 0.0;
    double realTimeSinceStart = 0.0;
    double fixedAccumulator = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace brindle
