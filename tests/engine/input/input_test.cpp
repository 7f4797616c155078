/*
 * Drives Input without SDL and checks the touches, keys and scrolling it reports frame by frame.
 * Calls made between two BeginFrame calls show up together in the frame that the second one
 * starts. The tests therefore feed, begin a frame and compare the full touch list. One Input lives
 * through a whole test, so an expectation also depends on the frames before it.
 */
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace brindle {
namespace {

struct Expected {
    int fingerId;
    TouchPhase phase;
    float x, y, dx, dy;
};

// Compares the touches in list order, so a right set in the wrong order fails too. The count is
// asserted first because a mismatch must return before GetTouch is asked for an index past the
// list. That return leaves this helper and not the calling test, so later frames are still
// checked; the text in where tells them apart.
void expectTouches(const Input& input, std::initializer_list<Expected> expected, const std::string& where) {
    ASSERT_EQ(input.TouchCount(), static_cast<int>(expected.size())) << where;
    int i = 0;
    for (const Expected& e : expected) {
        const Touch& t = input.GetTouch(i++);
        EXPECT_EQ(t.FingerId, e.fingerId) << where;
        EXPECT_EQ(t.Phase, e.phase) << where;
        EXPECT_FLOAT_EQ(t.X, e.x) << where;
        EXPECT_FLOAT_EQ(t.Y, e.y) << where;
        EXPECT_FLOAT_EQ(t.DeltaX, e.dx) << where;
        EXPECT_FLOAT_EQ(t.DeltaY, e.dy) << where;
    }
}

using P = TouchPhase;

TEST(InputTest, MouseTouchGoesThroughEveryPhaseWithFrameDeltas) {
    Input input;
    struct Step {
        std::function<void(Input&)> feed;
        std::initializer_list<Expected> expected;
    };
    // The initializer lists can be kept in the steps because their backing arrays live as long as
    // this array does.
    const Step steps[] = {
        {[](Input& in) { in.MouseMove(5, 5); }, {}},  // moving without the button is no touch
        {[](Input& in) { in.MouseDown(10, 20); }, {{0, P::Began, 10, 20, 0, 0}}},
        {[](Input&) {}, {{0, P::Stationary, 10, 20, 0, 0}}},
        {[](Input& in) {
             // Both moves fall into one frame, so the delta runs from the last frame's position:
             // 15 - 10 = 5 and 18 - 20 = -2, not the 3 of the second move alone.
             in.MouseMove(12, 20);
             in.MouseMove(15, 18);
         },
         {{0, P::Moved, 15, 18, 5, -2}}},
        {[](Input& in) { in.MouseUp(16, 18); }, {{0, P::Ended, 16, 18, 1, 0}}},
        {[](Input&) {}, {}},
    };
    int frame = 0;
    for (const Step& step : steps) {
        step.feed(input);
        input.BeginFrame();
        expectTouches(input, step.expected, "frame " + std::to_string(frame++));
    }
    // The mouse position outlives the touch that ended there.
    EXPECT_FLOAT_EQ(input.MouseX(), 16);
}

TEST(InputTest, TapWithinOneFrameIsReportedOverTwoFrames) {
    Input input;
    input.MouseDown(30, 40);
    // The release waits for the next frame, since a touch has one phase per frame and Began would
    // otherwise be lost. Its move still counts: 33 - 30 = 3.
    input.MouseUp(33, 40);
    input.BeginFrame();
    expectTouches(input, {{0, P::Began, 30, 40, 0, 0}}, "down");
    input.BeginFrame();
    expectTouches(input, {{0, P::Ended, 33, 40, 3, 0}}, "up");
    input.BeginFrame();
    expectTouches(input, {}, "gone");
}

TEST(InputTest, CtrlMirrorsTheMouseAboutTheScreenCentre) {
    Input input;
    input.SetScreenSize(200, 100);
    // The mirrored finger sits at the screen size minus the mouse position: 200 - 60 = 140 and 100
    // - 30 = 70.
    input.MouseDown(60, 30);
    input.BeginFrame();
    input.KeyPressed(Key::LeftCtrl);
    input.BeginFrame();
    expectTouches(input, {{0, P::Stationary, 60, 30, 0, 0}, {1, P::Began, 140, 70, 0, 0}}, "ctrl down");
    input.MouseMove(50, 20);  // moving outwards: the mirror moves the opposite way
    input.BeginFrame();
    expectTouches(input, {{0, P::Moved, 50, 20, -10, -10}, {1, P::Moved, 150, 80, 10, 10}}, "pinch");
    // The mirrored finger ends where it last was, while the button keeps finger 0 down.
    input.KeyReleased(Key::LeftCtrl);
    input.BeginFrame();
    expectTouches(input, {{0, P::Stationary, 50, 20, 0, 0}, {1, P::Ended, 150, 80, 0, 0}}, "ctrl up");
    input.BeginFrame();
    expectTouches(input, {{0, P::Stationary, 50, 20, 0, 0}}, "one finger left");

    // Ctrl held first: both fingers start together and end with the button.
    input.MouseUp(50, 20);
    // The first frame reports the release as Ended and the second drops the touch, so the next
    // press starts from an empty list.
    input.BeginFrame();
    input.BeginFrame();
    input.KeyPressed(Key::RightCtrl);
    // At the exact centre the mirror falls on the mouse itself, 200 - 100 = 100, yet there are
    // still two touches.
    input.MouseDown(100, 50);
    input.BeginFrame();
    expectTouches(input, {{0, P::Began, 100, 50, 0, 0}, {1, P::Began, 100, 50, 0, 0}}, "both begin");
    input.MouseUp(100, 50);
    input.BeginFrame();
    expectTouches(input, {{0, P::Ended, 100, 50, 0, 0}, {1, P::Ended, 100, 50, 0, 0}}, "both end");
}

TEST(InputTest, FingersTakeLowestFreeIdsAndCancelAllCancels) {
    Input input;
    // The ids passed in are mapped to small ones by order of arrival, not by value: 900 becomes 0
    // and 700 becomes 1.
    input.FingerDown(900, 1, 1);
    input.FingerDown(700, 2, 2);
    input.BeginFrame();
    expectTouches(input, {{0, P::Began, 1, 1, 0, 0}, {1, P::Began, 2, 2, 0, 0}}, "two fingers");
    input.FingerUp(900, 1, 1);
    input.BeginFrame();
    input.BeginFrame();
    input.FingerDown(800, 3, 3);  // finger 0 is free again
    input.FingerMove(700, 4, 2);
    input.BeginFrame();
    expectTouches(input, {{0, P::Began, 3, 3, 0, 0}, {1, P::Moved, 4, 2, 2, 0}}, "reuse");
    input.KeyPressed(Key::A);
    input.BeginFrame();
    // Cancelled touches keep their last position for one more frame, and held keys are released
    // with a key-up that can be seen.
    input.CancelAll();
    input.BeginFrame();
    expectTouches(input, {{0, P::Cancelled, 3, 3, 0, 0}, {1, P::Cancelled, 4, 2, 0, 0}}, "cancelled");
    EXPECT_FALSE(input.GetKey(Key::A));
    EXPECT_TRUE(input.GetKeyUp(Key::A));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTest, KeysAndWheelLastOneFrame) {
    Input input;
    input.KeyPressed(Key::Escape);
    input.KeyPressed(Key::Escape);  // a repeat is not a second press
    // Scrolling within a frame adds up, 1.0 + 0.5 = 1.5, and starts again from zero in the next
    // one.
    input.Scroll(1.0f);
    input.Scroll(0.5f);
    input.BeginFrame();
    EXPECT_TRUE(input.BackKeyDown());
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_FLOAT_EQ(input.ScrollDelta(), 1.5f);
    input.BeginFrame();
    // The press lasts one frame, while GetKey stays true until the release.
    EXPECT_FALSE(input.BackKeyDown());
    EXPECT_TRUE(input.GetKey(Key::Escape));
    EXPECT_FLOAT_EQ(input.ScrollDelta(), 0.0f);
    input.KeyReleased(Key::Escape);
    input.KeyPressed(Key::F11);
    input.KeyReleased(Key::F11);  // pressed and released between frames: both seen
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_TRUE(input.GetKeyDown(Key::F11));
    EXPECT_TRUE(input.GetKeyUp(Key::F11));
    EXPECT_FALSE(input.GetKey(Key::F11));
    EXPECT_FALSE(input.GetKey(Key::Count));  // out of range reads as nothing
}

}  // namespace
}  // namespace brindle
