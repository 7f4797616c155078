/*
 * Checks that a path is a run of grid columns in row 0, stepping from the start towards the
 * target, while the exact target is kept as the final point.
 */
#include "battle/pathfinding/simple_path_finding.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brindlemark {
namespace {

TEST(SimplePathFindingTest, ARunOfColumnsFromTheCellBeyondTheStart) {
    struct Case {
        const char* what;
        float fromX, toX;
        std::vector<int> columns;
    };
    // The run has one column more than the whole cells of distance: 182 / 52 = 3.5 gives 3 + 1 = 4
    // columns, from 9 on because 520 lies in column 10. Below one cell the single column is
    // doubled.
    const Case cases[] = {
        {"no distance: the next cell twice", 130.0f, 130.0f, {3, 3}},
        {"less than a cell to the right", 130.0f, 170.0f, {3, 3}},
        {"3.5 cells to the left", 520.0f, 520.0f - 182.0f, {9, 8, 7, 6}},
        {"two cells to the right", 26.0f, 130.0f, {1, 2, 3}},
        {"exactly one cell to the left", 104.0f, 52.0f, {1, 0}},
    };
    const SimplePathFinding finder;
    for (const Case& c : cases) {
        const auto path = finder.BuildPath({c.fromX, 300.0f, 0.0f}, {c.toX, 500.0f, 0.0f});
        ASSERT_TRUE(path) << c.what;
        std::vector<int> columns;
        for (const Waypoint& point : path->Points) {
            columns.push_back(point.Coordinates.X);
            EXPECT_EQ(point.Coordinates.Y, 0) << c.what;
            EXPECT_FALSE(point.PortalPoint) << c.what;
        }
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_EQ(path->FinalPoint, (brindle::Vector3{c.toX, 500.0f, 0.0f})) << c.what;
    }
}

}  // namespace
}  // namespace brindlemark
