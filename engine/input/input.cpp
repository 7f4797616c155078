/*
 * Turns raw presses, moves, releases, key changes and wheel steps into one set of touches, key
 * edges and scroll for each frame. The feeding methods edit a list of finger records and mark
 * flags; BeginFrame then reads them and builds the touches that the game sees. A finger record
 * lives from its press until the frame after its end was reported, so a finger passes through
 * Began, then Moved or Stationary, then Ended or Cancelled. The mouse and its Ctrl mirror are
 * ordinary finger records under reserved negative system ids.
 */
#include "engine/input/input.hpp"

#include <algorithm>

namespace brindle {

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& touch : touches) {
        if (touch.FingerId == fingerId) return &touch;
    }
    return nullptr;
}

void Input::SetScreenSize(int width, int height) {
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

// Skips lifted and cancelled records, so a system id pressed again before its old end is reported
// starts a new record, and late moves cannot alter the old one.
Input::Finger* Input::find(long long systemId) {
    for (Finger& finger : fingers) {
        if (finger.systemId == systemId && !finger.lifted && !finger.cancelled) return &finger;
    }
    return nullptr;
}

// Gives the lowest id that no record holds: with 0 and 2 taken it returns 1. Ended records count
// until BeginFrame erases them, so two touches of one frame never share an id.
int Input::freeId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

void Input::down(long long systemId, int id, float x, float y) {
    // A second press of a finger that is still down (a lost release) counts as moving it.
    if (Finger* finger = find(systemId)) {
        finger->x = x;
        finger->y = y;
        return;
    }
    const bool idUsed = std::any_of(fingers.begin(), fingers.end(), [id](const Finger& f) { return f.id == id; });
    Finger finger;
    // The requested id is only a wish: if a real finger already holds 0, the mouse gets the lowest
    // free id instead. Real fingers pass -1 and so take this path too.
    finger.id = id < 0 || idUsed ? freeId() : id;
    finger.systemId = systemId;
    finger.x = finger.frameX = x;
    finger.y = finger.frameY = y;
    fingers.push_back(finger);
}

void Input::move(long long systemId, float x, float y) {
    if (Finger* finger = find(systemId)) {
        finger->x = x;
        finger->y = y;
    }
}

void Input::up(long long systemId, float x, float y) {
    if (Finger* finger = find(systemId)) {
        finger->x = x;
        finger->y = y;
        finger->lifted = true;
    }
}

void Input::MouseDown(float x, float y) {
    mouseX = x;
    mouseY = y;
    down(kMouseSystemId, kMouseFinger, x, y);
}

void Input::MouseMove(float x, float y) {
    mouseX = x;
    mouseY = y;
    move(kMouseSystemId, x, y);
}

void Input::MouseUp(float x, float y) {
    mouseX = x;
    mouseY = y;
    up(kMouseSystemId, x, y);
}

void Input::FingerDown(long long systemId, float x, float y) {
    // Negative system ids are ours (mouse, mirror); the system's own are kept apart from them.
    down(systemId >= 0 ? systemId : systemId - 16, -1, x, y);
}

// Needs the same shift as FingerDown to find the same record: system id -1 becomes -17, clear of
// the mouse's -1 and the mirror's -2.
void Input::FingerMove(long long systemId, float x, float y) { move(systemId >= 0 ? systemId : systemId - 16, x, y); }

void Input::FingerUp(long long systemId, float x, float y) { up(systemId >= 0 ? systemId : systemId - 16, x, y); }

void Input::Scroll(float notches) { pendingScroll += notches; }

// Only a change from released to held marks an edge. A key pressed and released between two frames
// keeps both marks, so that frame reports it as down and up together.
void Input::KeyPressed(Key key) {
    KeyState& state = keys[index(key)];
    if (!state.held) state.pressedSinceFrame = true;
    state.held = true;
}

void Input::KeyReleased(Key key) {
    KeyState& state = keys[index(key)];
    if (state.held) state.releasedSinceFrame = true;
    state.held = false;
}

void Input::CancelAll() {
    for (Finger& finger : fingers) {
        // A finger already lifted keeps its normal end and is reported as Ended, not Cancelled.
        if (!finger.lifted) finger.cancelled = true;
    }
    for (size_t i = 1; i < keys.size(); ++i) KeyReleased(static_cast<Key>(i));
}

void Input::updateMirror() {
    const Finger* mouse = find(kMouseSystemId);
    const bool ctrl = keys[index(Key::LeftCtrl)].held || keys[index(Key::RightCtrl)].held;
    // On a 1920 x 1080 screen a mouse at (500, 300) puts the mirror at (1420, 780).
    const float mirrorX = static_cast<float>(screenWidth) - mouseX;
    const float mirrorY = static_cast<float>(screenHeight) - mouseY;
    if (mouse != nullptr && ctrl) {
        if (find(kMirrorSystemId) != nullptr) {
            move(kMirrorSystemId, mirrorX, mirrorY);
        } else {
            down(kMirrorSystemId, kMirrorFinger, mirrorX, mirrorY);
        }
    } else if (Finger* mirror = find(kMirrorSystemId)) {
        // Lifts the mirror where it last was, so its end carries no jump to the mouse's new
        // position.
        up(kMirrorSystemId, mirror->x, mirror->y);
    }
}

void Input::BeginFrame() {
    // Must come before updateMirror and the loop below: it frees the ids of finished fingers and
    // keeps an end from being reported twice.
    std::erase_if(fingers, [](const Finger& finger) { return finger.done; });

    for (KeyState& state : keys) {
        state.down = state.pressedSinceFrame;
        state.up = state.releasedSinceFrame;
        state.pressedSinceFrame = false;
        state.releasedSinceFrame = false;
    }
    scroll = pendingScroll;
    pendingScroll = 0.0f;

    // The mouse finger is found only while it is down and not yet lifted, so a mouse released this frame lifts
    // the mirror in the same frame.
    updateMirror();

    touches.clear();
    for (Finger& finger : fingers) {
        Touch touch;
        touch.FingerId = finger.id;
        touch.X = finger.x;
        touch.Y = finger.y;
        if (!finger.reported) {
            // Reported as began even when it was already lifted: the end follows next frame.
            finger.reported = true;
            // A tap that began and ended between frames starts at its press point, and the rest of
            // its path shows in the next frame: pressed at x 100 and lifted at 130, it is Began at
            // 100, then Ended at 130 with DeltaX 30.
            touch.X = finger.frameX;
            touch.Y = finger.frameY;
            touch.Phase = TouchPhase::Began;
            if (!finger.lifted && !finger.cancelled) {
                touch.X = finger.x;
                touch.Y = finger.y;
            }
        } else {
            touch.DeltaX = finger.x - finger.frameX;
            touch.DeltaY = finger.y - finger.frameY;
            if (finger.cancelled) {
                touch.Phase = TouchPhase::Cancelled;
                finger.done = true;
            } else if (finger.lifted) {
                touch.Phase = TouchPhase::Ended;
                finger.done = true;
            } else {
                touch.Phase = touch.DeltaX != 0.0f || touch.DeltaY != 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
            }
        }
        // The reported position becomes the base for the next frame's delta.
        finger.frameX = touch.X;
        finger.frameY = touch.Y;
        touches.push_back(touch);
    }
    // Records stand in press order; sorting makes index 0 the lowest finger id.
    std::sort(touches.begin(), touches.end(), [](const Touch& a, const Touch& b) { return a.FingerId < b.FingerId; });
}

}  // namespace brindle
