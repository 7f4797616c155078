/*
 * Translates SDL events into calls on Input, with positions converted to output pixels and key
 * codes to the engine's own keys. HandleEvent takes one event at a time and tells by its result
 * whether the event was used. BeginFrame then passes on the current output size and lets Input
 * work out the frame, so events must be handled before it to count in that frame. Without a
 * renderer, the screen size already stored in Input serves instead.
 */
#include "engine/input/input_system.hpp"

#include "engine/input/input.hpp"
#include "engine/render/i_renderer.hpp"

#include <SDL.h>

namespace brindle {

namespace {

// Letters, digits and function keys are mapped by their distance from the first of each run, so
// Key must list A to Z, Digit0 to Digit9 and F1 to F12 without gaps and in this order: SDLK_c is
// two past SDLK_a and gives Key::A + 2. Other keys need a case of their own, or they come out as
// Unknown.
Key keyOf(SDL_Keycode code, SDL_Scancode scancode) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // a phone's back key arrives as this
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LCTRL:
            return Key::LeftCtrl;
        case SDLK_RCTRL:
            return Key::RightCtrl;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        default:
            break;
    }
    // Catches a back key that is recognisable by its scancode only, because its key code matched
    // no case above.
    return scancode == SDL_SCANCODE_AC_BACK ? Key::Escape : Key::Unknown;
}

}  // namespace

InputSystem::InputSystem(Input& input, const IRenderer* renderer) : input(input), renderer(renderer) {}

// Returns true when the event was passed to Input or belongs to a known key, false when it was
// ignored.
bool InputSystem::HandleEvent(const SDL_Event& event) {
    const int outputWidth = renderer != nullptr ? renderer->Width() : input.ScreenWidth();
    const int outputHeight = renderer != nullptr ? renderer->Height() : input.ScreenHeight();
    // Mouse positions come in window coordinates, which differ from output pixels on high-density displays.
    auto scaled = [&](Uint32 windowId, int x, int y, float& outX, float& outY) {
        float sx = 1.0f;
        float sy = 1.0f;
        // With an unknown window or an empty size the factors stay 1, which also avoids a division
        // by zero. A 1280 wide window with 2560 pixels of output gives a factor of 2, so x 300
        // becomes 600.
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (w > 0 && h > 0) {
                sx = static_cast<float>(outputWidth) / static_cast<float>(w);
                sy = static_cast<float>(outputHeight) / static_cast<float>(h);
            }
        }
        outX = static_cast<float>(x) * sx;
        outY = static_cast<float>(y) * sy;
    };
    float x = 0.0f;
    float y = 0.0f;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send made-up mouse events; the finger events already carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            scaled(event.button.windowID, event.button.x, event.button.y, x, y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                input.MouseDown(x, y);
            } else {
                input.MouseUp(x, y);
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            scaled(event.motion.windowID, event.motion.x, event.motion.y, x, y);
            // Sent with or without a pressed button: Input always stores the position but moves a
            // touch only while the mouse finger is down.
            input.MouseMove(x, y);
            return true;
        case SDL_MOUSEWHEEL: {
            float notches = event.wheel.preciseY;
            // SDL reverses the sign for flipped (natural) scrolling; negating it restores positive
            // as away from the player.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            input.Scroll(notches);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            x = event.tfinger.x * static_cast<float>(outputWidth);
            y = event.tfinger.y * static_cast<float>(outputHeight);
            const auto id = static_cast<long long>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) input.FingerDown(id, x, y);
            if (event.type == SDL_FINGERMOTION) input.FingerMove(id, x, y);
            if (event.type == SDL_FINGERUP) input.FingerUp(id, x, y);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = keyOf(event.key.keysym.sym, event.key.keysym.scancode);
            // Unmapped keys stop here, so they never reach Input's key states.
            if (key == Key::Unknown) return false;
            if (event.type == SDL_KEYDOWN) {
                // Repeats are dropped but still count as handled. After CancelAll has released a
                // key that is physically held, a repeat would otherwise register as a fresh press.
                if (event.key.repeat == 0) input.KeyPressed(key);
            } else {
                input.KeyReleased(key);
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has the focus may not arrive here,
                // which would leave keys and touches stuck down.
                input.CancelAll();
                return true;
            }
            return false;
        default:
            return false;
    }
}

void InputSystem::BeginFrame(Scene&) { BeginFrame(); }

void InputSystem::BeginFrame() {
    // The size has to be set first, because Input::BeginFrame places the mirrored touch with it.
    if (renderer != nullptr) input.SetScreenSize(renderer->Width(), renderer->Height());
    input.BeginFrame();
}

}  // namespace brindle
