#include "game/mission_starter_behaviour.hpp"

#include "tests/support/mission_run.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

TEST(MissionStarterBehaviourTest, TheGoldenBattleEndsTheSameWayEveryTime) {
    // Mission 1, played by the autobattle, is won in well under ten minutes of game time.
    const int maxFrames = 10 * 60 * 50;
    const auto first = testing::PlayMission(1, 7, maxFrames);
    const auto second = testing::PlayMission(1, 7, maxFrames);
    ASSERT_TRUE(first) << "the battle did not end";
    ASSERT_TRUE(second) << "the second battle did not end";
    EXPECT_TRUE(first->Won);
    EXPECT_GT(first->Killed, 0);
    EXPECT_GT(first->Power, 0);
    EXPECT_EQ(first->Won, second->Won);
    EXPECT_EQ(first->Killed, second->Killed);
    EXPECT_EQ(first->Power, second->Power);
    EXPECT_EQ(first->Waves, second->Waves);
    EXPECT_EQ(first->Frames, second->Frames);
    EXPECT_EQ(first->StateHash, second->StateHash);
}

}  // namespace
}  // namespace brindlemark
