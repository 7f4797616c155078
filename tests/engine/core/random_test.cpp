#include "engine/core/random.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(RandomTest, WholeRangeNeverReachesItsUpperBound) {
    Random random(7);
    bool sawLower = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        sawLower |= v == 1;
    }
    EXPECT_TRUE(sawLower);
    EXPECT_EQ(random.Range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Range(0.0f, 100.0f), b.Range(0.0f, 100.0f));
    EXPECT_FALSE(a.Chance(0.0f));
    EXPECT_EQ(a.ElementIndex(std::vector<int>{}), -1);
}

}  // namespace
}  // namespace brindle
