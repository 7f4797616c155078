#include "foundation/util/game_timer.hpp"

#include "foundation/services/i_time_service.hpp"
#include "foundation/util/game_timer_advanced.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace brindlemark {
namespace {

// A clock driven by hand: each frame has a real time; game time is the same while active, 0 while stopped.
class ManualClock : public ITimeService {
public:
    bool Active() const override { return active; }
    void SetActive(bool value) override { active = value; }
    float DeltaTime() const override { return active ? frame : 0.0f; }
    float RealDeltaTime() const override { return frame; }

    bool active = true;
    float frame = 0.5f;
};

// The frame (1-based) at which Update first answers true, or 0 when it never does within `frames`.
int firstTrue(GameTimer& timer, int frames) {
    for (int i = 1; i <= frames; ++i)
        if (timer.Update()) return i;
    return 0;
}

TEST(GameTimerTest, ReportsItsEndOneFrameLate) {
    struct Case {
        float length;
        bool gameTimeRuns;
        bool direct;
        float frame;
        int endsAtFrame;  // 0: never within 20 frames
    };
    const Case cases[] = {
        {0.0f, true, false, 0.5f, 1},                                 // nothing to count: true at once
        {-1.0f, true, false, 0.5f, 1},                                // nothing to count
        {1.0f, true, false, 0.5f, 3},                                 // 1.0 -> 0.5 -> 0.0 (false), then true
        {1.5f, true, false, 0.5f, 4},  {1.2f, true, false, 0.5f, 4},  // 1.2 -> 0.7 -> 0.2 -> -0.3 (false), then true
        {1.5f, false, false, 0.5f, 0},                                // game time stopped: never ends
        {1.5f, false, true, 0.5f, 4},                                 // real time runs on while game time is stopped
        {1.5f, true, true, 0.5f, 4},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        clock.active = c.gameTimeRuns;
        clock.frame = c.frame;
        GameTimer timer(clock, c.length, c.direct);
        EXPECT_EQ(firstTrue(timer, 20), c.endsAtFrame) << c.length << " direct " << c.direct;
    }
}

TEST(GameTimerTest, NotANumberCountsAsRunOut) {
    ManualClock clock;
    GameTimer timer(clock, std::nanf(""));
    EXPECT_TRUE(timer.Update());
}

TEST(GameTimerTest, TimeLeftFallsByTheFrame) {
    ManualClock clock;
    GameTimer timer(clock, 1.0f);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), 0.5f);
    clock.active = false;
    timer.Update();
    EXPECT_FLOAT_EQ(timer.GetCurrentTime(), 0.5f);
}

TEST(GameTimerAdvancedTest, CountsUpOnGameTime) {
    ManualClock clock;
    GameTimerAdvanced timer(clock, 1.0f);
    EXPECT_FALSE(timer.IsFinished());
    EXPECT_FALSE(timer.Update());
    EXPECT_FLOAT_EQ(timer.GetNormalizeTimer(), 0.5f);
    EXPECT_TRUE(timer.Update());
    EXPECT_TRUE(timer.IsFinished());

    clock.active = false;
    timer.Reset();
    EXPECT_FALSE(timer.Update());
    EXPECT_FLOAT_EQ(timer.GetTimer(), 0.0f);

    clock.active = true;
    timer.Reset(0.75f);
    EXPECT_TRUE(timer.Update());
    timer.Reset(0.0f, 2.0f);
    EXPECT_FALSE(timer.Update());
    EXPECT_FLOAT_EQ(timer.GetNormalizeTimer(), 0.25f);

    GameTimerAdvanced started(clock, 0.5f, 1.0f);
    EXPECT_TRUE(started.Update());
    GameTimerAdvanced empty(clock, 0.0f);
    EXPECT_TRUE(empty.IsFinished());
    EXPECT_FLOAT_EQ(empty.GetNormalizeTimer(), 1.0f);
}

}  // namespace
}  // namespace brindlemark
