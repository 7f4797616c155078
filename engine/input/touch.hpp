#pragma once

namespace brindle {

/// Where a touch is in its life, seen from one frame.
enum class TouchPhase {
    /// Put down this frame.
    Began = 0,
    /// Down since an earlier frame and moved this frame.
    Moved = 1,
    /// Down since an earlier frame and not moved this frame.
    Stationary = 2,
    /// Lifted this frame; gone next frame.
    Ended = 3,
    /// Taken away by the system (the window lost focus); gone next frame.
    Cancelled = 4,
};

/// One finger (or the mouse, or the emulated second finger) as seen in the current frame. Positions are in screen
/// pixels of the output: origin at the top-left corner, y downwards.
struct Touch {
    /// Stable while the finger is down. The mouse is 0, the emulated second finger 1; real fingers take the
    /// lowest free id from 0.
    int FingerId = 0;
    float X = 0.0f;
    float Y = 0.0f;
    /// Movement since the previous frame (0 in the frame it began).
    float DeltaX = 0.0f;
    float DeltaY = 0.0f;
    TouchPhase Phase = TouchPhase::Began;
};

}  // namespace brindle
