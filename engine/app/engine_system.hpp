#pragma once

namespace brindle {

class Scene;

/// A platform subsystem that the frame drives: input, physics, animation, audio, the container's tick list,
/// rendering. Systems are registered with the scene and called in registration order at fixed points of a frame:
///
///  1. time advances (scaled and unscaled deltas)
///  2. BeginFrame            events and input
///  3. first-frame calls of components that were enabled since the last frame
///  4. per fixed step of 0.02 s of game time (none while the time scale is 0):
///     components' physics-step calls, then FixedStep (the physics world steps and dispatches contacts)
///  5. components' per-frame calls, then timed routines resume
///  6. Update                animators, audio, the container's tick list
///  7. components' late per-frame calls
///  8. Render                drawing, screenshots
///  9. routines waiting for the end of the frame resume; destroyed objects are removed
/// 10. EndFrame
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame(Scene&) {}
    /// dt is the fixed step in game-time seconds.
    virtual void FixedStep(Scene&, float /*dt*/) {}
    virtual void Update(Scene&) {}
    virtual void Render(Scene&) {}
    virtual void EndFrame(Scene&) {}
};

}  // namespace brindle
