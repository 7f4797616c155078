#include "battle/ai/path_walker.hpp"

#include "battle/ai/i_character_view.hpp"
#include "tests/support/fake_character_view.hpp"
#include "tests/support/fake_time_service.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemark {
namespace {

class PathWalkerTest : public ::testing::Test {
protected:
    PathWalkerTest() : view(&time) { time.SetFrame(0.02f); }

    // Steps until the walk is over; returns the number of steps (at most limit).
    int walk(PathWalker& walker, int limit = 10000) {
        for (int i = 1; i <= limit; ++i)
            if (walker.PerformStep()) return i;
        return limit;
    }

    FakeTimeService time;
    FakeCharacterView view;
};

TEST_F(PathWalkerTest, WalksFromCellMiddleToCellMiddleAndEndsOnTheFinalPoint) {
    view.position = {26.0f, 0.0f, 0.0f};
    PathWalker walker(time, view, WalkingPath({{{0, 0}}, {{1, 0}}, {{2, 0}}}, {130.0f, 0.0f, 0.0f}));
    // The middle of cell 1 (x 78) counts as reached once it is inside the figure's right half.
    while (walker.DestinationIndex() == 1) walker.PerformStep();
    EXPECT_GE(view.position.x + 10.0f, 78.0f);
    EXPECT_LT(view.position.x, 78.0f);
    walk(walker);
    // The last point is the exact destination asked for, not the middle of its cell.
    EXPECT_GE(view.position.x + 10.0f, 130.0f);
    EXPECT_LT(view.position.x, 130.0f);
}

TEST_F(PathWalkerTest, APathOfOnePointIsOverAtOnce) {
    PathWalker walker(time, view, WalkingPath({{{3, 0}}}, {}));
    EXPECT_TRUE(walker.PerformStep());
    EXPECT_EQ(view.position.x, 0.0f);
}

TEST_F(PathWalkerTest, APortalFadesOutHidesTeleportsAndFadesIn) {
    view.position = {26.0f, 52.0f, 0.0f};
    Waypoint portal{{4, 3}, true};
    PathWalker walker(time, view, WalkingPath({{{0, 1}}, portal}, {234.0f, 156.0f, 0.0f}));

    // 0.6 s fading out, in steps of 0.02 s.
    std::vector<float> fade;
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(walker.PerformStep());
        fade.push_back(view.opacity);
    }
    EXPECT_NEAR(fade[0], 1.0f - 0.02f / 0.6f, 1e-4f);
    EXPECT_NEAR(fade[14], 0.5f, 1e-4f);
    EXPECT_NEAR(view.opacity, 0.0f, 1e-4f);
    EXPECT_EQ(view.animations.front(), 0);  // the figure stands still while it fades
    EXPECT_FALSE(view.teleported);

    // 0.4 s unseen, then it stands in the middle of the destination cell, on its row, at depth 0.
    int unseen = 0;
    while (!view.teleported && unseen < 100) {
        walker.PerformStep();
        ++unseen;
    }
    EXPECT_NEAR(unseen * 0.02f, 0.4f + 0.02f, 0.021f);
    EXPECT_EQ(view.position.x, 4 * 52.0f + 26.0f);
    EXPECT_EQ(view.position.y, 3 * 52.0f);
    EXPECT_EQ(view.position.z, 0.0f);
    EXPECT_NEAR(view.opacity, 0.0f, 1e-4f);

    // 0.6 s fading in; the walk (ending at the portal) is over with the Walk animation playing again.
    int steps = walk(walker, 100);
    EXPECT_NEAR(steps * 0.02f, 0.6f, 0.021f);
    EXPECT_NEAR(view.opacity, 1.0f, 1e-4f);
    EXPECT_EQ(view.animations.back(), 1);
    EXPECT_EQ(walker.TeleportState(), PathWalker::ETeleportState::Hide);
}

TEST_F(PathWalkerTest, ThePortalWaitsWhileGameTimeIsStopped) {
    PathWalker walker(time, view, WalkingPath({{{0, 0}}, {{2, 2}, true}}, {}));
    time.SetActive(false);
    for (int i = 0; i < 200; ++i) walker.PerformStep();
    EXPECT_EQ(view.opacity, 1.0f);
    EXPECT_FALSE(view.teleported);
}

}  // namespace
}  // namespace brindlemark
