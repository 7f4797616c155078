#include "engine/physics/shape_pair_index.hpp"

#include "engine/physics/physics_handles.hpp"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

namespace brindle {
namespace {

using Shape = PhysicsWorld::Shape;

// Against a plain map, through growth and many removals in random order: removals must not hide the keys that
// were placed after them in the table.
TEST(ShapePairIndexTest, FindsWhatIsHeldThroughGrowthAndRemovals) {
    std::vector<Shape> shapes(60);
    ShapePairIndex index;
    std::map<std::pair<const Shape*, const Shape*>, uint32_t> expected;
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, shapes.size() - 1);
    for (int round = 0; round < 20000; ++round) {
        const Shape* a = &shapes[pick(random)];
        const Shape* b = &shapes[pick(random)];
        const auto key = std::make_pair(a, b);
        const auto it = expected.find(key);
        if (it == expected.end()) {
            ASSERT_EQ(index.Find(a, b), ShapePairIndex::NONE);
            index.Insert(a, b, static_cast<uint32_t>(round));
            expected[key] = static_cast<uint32_t>(round);
        } else {
            ASSERT_EQ(index.Find(a, b), it->second);
            // Remove most of the time, so that the table both fills and empties.
            if (round % 3 != 0) {
                index.Erase(a, b);
                expected.erase(it);
            }
        }
        ASSERT_EQ(index.Size(), expected.size());
    }
    for (const auto& [key, value] : expected) EXPECT_EQ(index.Find(key.first, key.second), value);
    index.Erase(&shapes[0], &shapes[0]);  // absent or present: either way gone afterwards
    EXPECT_EQ(index.Find(&shapes[0], &shapes[0]), ShapePairIndex::NONE);
}

TEST(ShapePairIndexTest, KeysAreOrdered) {
    Shape a, b;
    ShapePairIndex index;
    index.Insert(&a, &b, 4);
    EXPECT_EQ(index.Find(&a, &b), 4u);
    EXPECT_EQ(index.Find(&b, &a), ShapePairIndex::NONE);
    index.Erase(&b, &a);
    EXPECT_EQ(index.Size(), 1u);
}

}  // namespace
}  // namespace brindle
