/*
 * Checks that a tap list of frame:x:y entries comes back sorted by frame rather than as written,
 * and that one malformed entry makes the whole list yield nothing.
 */
#include "game/dev_tap_behaviour.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

TEST(DevTapBehaviourTest, ParsesTapsInFrameOrderAndRefusesMalformedValues) {
    const auto taps = DevTapBehaviour::Parse("80:300:200.5,40:960:540");
    ASSERT_TRUE(taps);
    ASSERT_EQ(taps->size(), 2u);
    EXPECT_EQ((*taps)[0].Frame, 40u);
    EXPECT_EQ((*taps)[0].X, 960.0f);
    EXPECT_EQ((*taps)[1].Y, 200.5f);
    for (const char* bad : {"", "40:960", "40;960;540", "40:960:540x", "a:1:2", "40:960:540,"}) {
        EXPECT_FALSE(DevTapBehaviour::Parse(bad)) << bad;
    }
}

}  // namespace
}  // namespace brindlemark
