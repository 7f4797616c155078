#include "foundation/services/time_service.hpp"

#include "engine/time/time.hpp"
#include "foundation/util/game_timer.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

TEST(TimeServiceTest, StopsAndRestartsGameTime) {
    brindle::Time time;
    TimeService service(time);
    EXPECT_TRUE(service.Active());
    time.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(service.DeltaTime(), 0.1f);

    service.SetActive(false);
    EXPECT_FALSE(service.Active());
    EXPECT_EQ(time.TimeScale(), 0.0f);
    EXPECT_EQ(service.DeltaTime(), 0.0f);  // already 0 within the frame in which it stopped
    time.BeginFrame(0.1f);
    EXPECT_EQ(service.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(service.RealDeltaTime(), 0.1f);

    service.SetActive(true);
    service.SetActive(true);
    EXPECT_EQ(time.TimeScale(), 1.0f);
    time.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(service.DeltaTime(), 0.1f);
}

// Timers on the engine's clocks: a 0.25 s timer over 0.1 s frames reports at the fourth update; with game time
// stopped only the real-time timer runs.
TEST(TimeServiceTest, TimersRunOnGameAndRealTime) {
    brindle::Time time;
    TimeService service(time);
    service.SetActive(false);
    GameTimer onGameTime(service, 0.25f);
    GameTimer onRealTime(service, 0.25f, true);
    int realEnd = 0;
    for (int frame = 1; frame <= 10 && !realEnd; ++frame) {
        time.BeginFrame(0.1f);
        EXPECT_FALSE(onGameTime.Update());
        if (onRealTime.Update()) realEnd = frame;
    }
    EXPECT_EQ(realEnd, 4);

    service.SetActive(true);
    int gameEnd = 0;
    for (int frame = 1; frame <= 10 && !gameEnd; ++frame) {
        time.BeginFrame(0.1f);
        if (onGameTime.Update()) gameEnd = frame;
    }
    EXPECT_EQ(gameEnd, 4);
}

}  // namespace
}  // namespace brindlemark
