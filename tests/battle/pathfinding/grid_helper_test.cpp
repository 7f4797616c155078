/*
 * Checks the arithmetic of the battle grid: world points fall into cells of 52 units, and a
 * rectangle of cells tells which cells it holds. The cell type is also checked as text and as a
 * key of a hash set.
 */
#include "battle/pathfinding/grid_helper.hpp"

#include "battle/pathfinding/grid_bounds.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <unordered_set>

namespace brindlemark {
namespace {

TEST(GridHelperTest, WorldPointsToCells) {
    struct Case {
        float x, y;
        std::optional<GridCoordinates> cell;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A coordinate is cut down to a whole cell: 2963 / 52 = 56.98 gives column 56. The sign has to
    // be judged before the cut, as -0.01 would otherwise land in cell 0, and NaN or 1e30 fits no
    // cell index.
    const Case cases[] = {
        {0.0f, 0.0f, GridCoordinates{0, 0}},
        {51.9f, 51.9f, GridCoordinates{0, 0}},
        {52.0f, 104.0f, GridCoordinates{1, 2}},
        {2963.0f, 1195.0f, GridCoordinates{56, 22}},
        {3000.0f, 10.0f, GridCoordinates{57, 0}},
        {-0.01f, 10.0f, std::nullopt},
        {10.0f, -0.01f, std::nullopt},
        {nan, 10.0f, std::nullopt},
        {10.0f, 1.0e30f, std::nullopt},
        {-1.0e30f, 10.0f, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GridHelper::ToGrid(c.x, c.y), c.cell) << c.x << ", " << c.y;
    EXPECT_EQ(GridHelper::ToGrid(brindle::Vector3{60.0f, 60.0f, 9.0f}), (GridCoordinates{1, 1}));
    EXPECT_EQ(GridHelper::ToWorld({3, 2}), (brindle::Vector3{156.0f, 104.0f, 0.0f}));
}

TEST(GridCoordinatesTest, TextEqualityAndHash) {
    EXPECT_EQ((GridCoordinates{12, 3}).ToString(), "12x3");
    EXPECT_EQ((GridCoordinates{1, 2}), (GridCoordinates{1, 2}));
    EXPECT_NE((GridCoordinates{1, 2}), (GridCoordinates{2, 1}));
    EXPECT_EQ(std::hash<GridCoordinates>{}({1, 2}), 3u);
    const std::unordered_set<GridCoordinates> set = {{1, 2}, {2, 1}, {1, 2}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(GridBoundsTest, ContainsIsInclusiveWithRowsGrowingUpwards) {
    // The corners go in as upper left, then lower right, and the larger Y is the upper row.
    const GridBounds bounds({2, 6}, {5, 3});
    EXPECT_EQ(bounds.TopRight, (GridCoordinates{5, 6}));
    EXPECT_EQ(bounds.BottomLeft, (GridCoordinates{2, 3}));
    for (const GridCoordinates inside : {GridCoordinates{2, 6}, {5, 3}, {3, 4}, {2, 3}, {5, 6}})
        EXPECT_TRUE(bounds.Contains(inside)) << inside.ToString();
    // One step beyond each of the four sides.
    for (const GridCoordinates outside : {GridCoordinates{1, 4}, {6, 4}, {3, 2}, {3, 7}})
        EXPECT_FALSE(bounds.Contains(outside)) << outside.ToString();
}

}  // namespace
}  // namespace brindlemark
