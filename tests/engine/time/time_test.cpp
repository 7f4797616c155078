/*
 * Checks how a frame's real duration becomes scaled and unscaled deltas, clocks and fixed steps.
 * BeginFrame takes the duration, TakeFixedStep is polled until it returns false, and EndFixedSteps
 * closes the loop.
 */
#include "engine/time/time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace brindle {
namespace {

TEST(TimeTest, DeltasFollowScaleAndCap) {
    struct Case {
        float scale;
        float realDt;
        float delta;
        float unscaled;
    };
    // Scale affects the game delta alone, the cap leaves the unscaled 5 s as it is, and negative
    // or NaN durations count as zero.
    const Case cases[] = {
        {1, 0.016f, 0.016f, 0.016f}, {0, 0.016f, 0.0f, 0.016f},
        {2, 0.01f, 0.02f, 0.01f},    {1, 5.0f, Time::MAX_DELTA_TIME, 5.0f},
        {1, -1.0f, 0.0f, 0.0f},      {1, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Time time;
        time.SetTimeScale(c.scale);
        time.BeginFrame(c.realDt);
        EXPECT_FLOAT_EQ(time.DeltaTime(), c.delta) << c.scale << " " << c.realDt;
        EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), c.unscaled) << c.scale << " " << c.realDt;
    }
}

TEST(TimeTest, ClocksAndFixedSteps) {
    Time time;
    int steps = 0;
    for (int i = 0; i < 50; ++i) {
        time.BeginFrame(0.02f);
        while (time.TakeFixedStep()) {
            EXPECT_FLOAT_EQ(time.DeltaTime(), Time::FIXED_DELTA_TIME);
            ++steps;
        }
        time.EndFixedSteps();
    }
    EXPECT_EQ(steps, 50) << "frames of exactly one step give one step each";
    time.SetTimeScale(0);
    // At scale 0 this half second reaches just the real clock: 1.0 s of game time, 1.5 s real.
    time.BeginFrame(0.5f);
    EXPECT_FALSE(time.TakeFixedStep());
    EXPECT_NEAR(time.TimeSinceStart(), 1.0, 1e-6);
    EXPECT_NEAR(time.RealTimeSinceStart(), 1.5, 1e-6);
    EXPECT_EQ(time.FrameCount(), 51u);
}

}  // namespace
}  // namespace brindle
