/*
 * Checks rounding to int: ties go to the even neighbour, values beyond the int range stop at its
 * ends, and NaN gives 0.
 */
#include "engine/core/rounding.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float in;
        int out;
    };
    const Case cases[] = {{2.5f, 2}, {3.5f, 4},    {-2.5f, -2},  {0.5f, 0},
                          {1.5f, 2}, {2.4999f, 2}, {2.5001f, 3}, {-0.5f, 0}};
    for (const Case& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

TEST(RoundingTest, OutOfRangeSaturates) {
    EXPECT_EQ(RoundToInt(1e20f), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(RoundToInt(-1e20f), -2147483647 - 1);
    EXPECT_EQ(RoundToInt(std::nanf("")), 0);
}

}  // namespace
}  // namespace brindle
