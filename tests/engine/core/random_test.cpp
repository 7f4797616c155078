/*
 * Checks the bounds of random draws, that a seed fixes the sequence, and how a shuffle consumes
 * draws. The shuffle test pins the exact algorithm, since another one would change the results for
 * a given seed.
 */
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
    // An empty range returns its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Range(0.0f, 100.0f), b.Range(0.0f, 100.0f));
    EXPECT_FALSE(a.Chance(0.0f));
    // An empty list has no valid index, hence -1.
    EXPECT_EQ(a.ElementIndex(std::vector<int>{}), -1);
}

TEST(RandomTest, ShuffleOrdersByAFreshKeyPerElement) {
    std::vector<std::string> floors{"a", "b", "c", "d", "e", "f"};
    // Both generators share a seed, so the second can replay the draws the shuffle makes.
    Random random(11), keys(11);
    random.Shuffle(floors);
    // The same draws, made by hand: one key per element in list order, then ascending keys.
    std::vector<std::pair<float, std::string>> expected;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) expected.emplace_back(keys.Value(), name);
    // A stable sort keeps equal keys in list order.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::string> order;
    for (const auto& e : expected) order.push_back(e.second);
    EXPECT_EQ(floors, order);
    EXPECT_EQ(random.Value(), keys.Value());  // one draw per element, no more

    std::vector<int> empty;
    random.Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace brindle
