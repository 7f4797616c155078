#pragma once

#include "engine/input/key.hpp"
#include "engine/input/touch.hpp"

#include <array>
#include <cstddef>
#include <vector>

namespace brindle {

/// This frame's touches, mouse wheel and keys, for the game to read; fed between frames by the input system (from
/// SDL events) or by tests (injected input). What was fed takes effect at the next `BeginFrame`, so a whole frame
/// sees one consistent state. Input does not depend on the time scale: a stopped game clock reads it as usual.
///
/// The mouse's left button is touch 0. While a Ctrl key is held with the mouse button down, a second touch
/// (finger 1) mirrors the mouse about the centre of the screen, so that a desktop can pinch: pressing Ctrl puts it
/// down, releasing Ctrl or the button lifts it.
///
/// A finger put down and lifted between two frames is reported as Began in one frame and Ended in the next, so
/// that no tap is lost. Main thread only.
class Input {
public:
    // ---- reading ----

    /// Touches down (or ended or cancelled) this frame, by finger id.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    /// The touch at an index (0 is the lowest finger id); index must be below TouchCount().
    const Touch& GetTouch(int index) const { return touches.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& Touches() const { return touches; }
    /// The touch of a finger id this frame, or none.
    const Touch* FindTouch(int fingerId) const;

    /// The vertical mouse-wheel movement of this frame in notches, positive away from the player (scroll up).
    float ScrollDelta() const { return scroll; }

    /// The key is held down this frame.
    bool GetKey(Key key) const { return keys[index(key)].held; }
    /// The key went down since the previous frame.
    bool GetKeyDown(Key key) const { return keys[index(key)].down; }
    /// The key went up since the previous frame.
    bool GetKeyUp(Key key) const { return keys[index(key)].up; }
    /// The device's back key (Escape on a desktop) went down this frame.
    bool BackKeyDown() const { return GetKeyDown(Key::Escape); }

    /// Last known mouse position (screen pixels), also while no button is held.
    float MouseX() const { return mouseX; }
    float MouseY() const { return mouseY; }

    /// The screen size used to mirror the emulated second touch; 1920 x 1080 until set.
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }

    // ---- feeding (the input system, tests) ----

    void SetScreenSize(int width, int height);

    /// The mouse's left button and movement (screen pixels). Movement without the button only moves MouseX/Y.
    void MouseDown(float x, float y);
    void MouseMove(float x, float y);
    void MouseUp(float x, float y);

    /// A real finger, by the system's own finger id (any number); it gets a touch id of its own.
    void FingerDown(long long systemId, float x, float y);
    void FingerMove(long long systemId, float x, float y);
    void FingerUp(long long systemId, float x, float y);

    /// Wheel movement in notches (positive away from the player); sums until the next frame.
    void Scroll(float notches);

    void KeyPressed(Key key);
    void KeyReleased(Key key);

    /// Every touch down is cancelled and every key released (the window lost focus).
    void CancelAll();

    /// Starts a frame: applies what was fed since the last call and works out phases and deltas.
    void BeginFrame();

private:
    struct Finger {
        int id = 0;
        long long systemId = 0;
        float x = 0.0f;
        float y = 0.0f;
        float frameX = 0.0f;
        float frameY = 0.0f;
        bool reported = false;
        bool lifted = false;
        bool cancelled = false;
        // Reported as ended or cancelled: removed at the next frame.
        bool done = false;
    };
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool pressedSinceFrame = false;
        bool releasedSinceFrame = false;
    };
    static constexpr int kMouseFinger = 0;
    static constexpr int kMirrorFinger = 1;
    static constexpr long long kMouseSystemId = -1;
    static constexpr long long kMirrorSystemId = -2;

    static size_t index(Key key) {
        const auto i = static_cast<size_t>(key);
        return i < static_cast<size_t>(Key::Count) ? i : 0;
    }
    Finger* find(long long systemId);
    void down(long long systemId, int id, float x, float y);
    void move(long long systemId, float x, float y);
    void up(long long systemId, float x, float y);
    int freeId() const;
    void updateMirror();

    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    std::array<KeyState, static_cast<size_t>(Key::Count)> keys{};
    float scroll = 0.0f;
    float pendingScroll = 0.0f;
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    int screenWidth = 1920;
    int screenHeight = 1080;
};

}  // namespace brindle
