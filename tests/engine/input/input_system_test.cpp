/*
 * Feeds hand-built SDL events to an InputSystem and checks what the Input behind it then reports.
 * HandleEvent tells whether an event was used, but touches, keys and scrolling are read after
 * BeginFrame, so the test hands over a whole batch, begins a frame and reads the result. The
 * helpers start from a zeroed event, so a field they do not set reads as 0.
 */
#include "engine/input/input_system.hpp"

#include "engine/input/input.hpp"
#include "engine/render/null_renderer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace brindle {
namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

TEST(InputSystemTest, TranslatesSdlEvents) {
    Input input;
    NullRenderer renderer(800, 600);
    InputSystem system(input, &renderer);

    EXPECT_TRUE(system.HandleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)));
    EXPECT_FALSE(system.HandleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_RIGHT)));
    // SDL can send mouse events made up from touches, marked with SDL_TOUCH_MOUSEID. Using them as
    // well would count one finger twice.
    EXPECT_FALSE(system.HandleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 42;
    // On the 800 by 600 renderer this finger lands at 0.5 * 800 = 400 and 0.25 * 600 = 150.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    EXPECT_TRUE(system.HandleEvent(finger));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    // A flipped wheel has its sign turned round, so 2 must arrive as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_TRUE(system.HandleEvent(wheel));
    EXPECT_TRUE(system.HandleEvent(key(SDL_KEYDOWN, SDLK_AC_BACK)));
    EXPECT_TRUE(system.HandleEvent(key(SDL_KEYDOWN, SDLK_q)));
    EXPECT_FALSE(system.HandleEvent(key(SDL_KEYDOWN, SDLK_CAPSLOCK)));
    system.BeginFrame();

    EXPECT_EQ(input.ScreenWidth(), 800);
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_FLOAT_EQ(input.GetTouch(0).X, 10);
    EXPECT_FLOAT_EQ(input.GetTouch(1).X, 400);  // finger positions are fractions of the output
    EXPECT_FLOAT_EQ(input.GetTouch(1).Y, 150);
    EXPECT_FLOAT_EQ(input.ScrollDelta(), -2.0f);
    EXPECT_TRUE(input.BackKeyDown());
    EXPECT_TRUE(input.GetKeyDown(Key::Q));

    // A held key's repeats are not new presses; losing focus lets go of everything.
    system.HandleEvent(key(SDL_KEYDOWN, SDLK_q, 1));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(system.HandleEvent(focus));
    system.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Q));
    // Q is let go without any SDL_KEYUP, since the focus event stands in for it.
    EXPECT_FALSE(input.GetKey(Key::Q));
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Cancelled);
}

}  // namespace
}  // namespace brindle
