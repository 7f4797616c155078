/*
 * Checks GameGrid, a field of 57 columns by 23 rows of square cells 52 units wide, in two stages.
 * The first tests fill a scene with tagged box colliders and check which cells
 * BuildPathInformation opens as ground or links as portals. The later ones skip the scene, open
 * and link cells by hand, and check the routes BuildPath returns. World positions become cells by
 * dividing by 52 and rounding down, and the tests work close to the borders of that rule.
 */
#include "battle/pathfinding/game_grid.hpp"

#include "battle/pathfinding/grid_coordinates.hpp"
#include "battle/pathfinding/object_tags.hpp"
#include "battle/pathfinding/portal_behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using brindle::Vector3;

std::vector<GridCoordinates> cellsOf(const WalkingPath& path) {
    std::vector<GridCoordinates> cells;
    for (const Waypoint& point : path.Points) cells.push_back(point.Coordinates);
    return cells;
}

// Walks the columns in order and each column from the bottom up, so expected lists must be sorted
// by x and then by y.
std::vector<GridCoordinates> walkable(const GameGrid& grid) {
    std::vector<GridCoordinates> cells;
    for (int x = 0; x < 57; ++x)
        for (int y = 0; y < 23; ++y)
            if (grid.GetCell(x, y)->CanWalk) cells.push_back({x, y});
    return cells;
}

// The middle of a cell's floor, where walkers stand.
Vector3 at(int x, int y) { return {x * 52.0f + 26.0f, y * 52.0f + 10.0f, 0.0f}; }

class GameGridTest : public ::testing::Test {
protected:
    // An object with a box collider spanning [left, left + width] x [bottom, bottom + height].
    brindle::GameObject& box(const char* name, const char* tag, float left, float bottom, float width, float height) {
        brindle::GameObject& object = scene.CreateGameObject(name);
        object.SetTag(tag);
        // The collider is centred on its object, so the position is the middle of the wanted box
        // and not its corner.
        object.GetTransform().SetPosition({left + width * 0.5f, bottom + height * 0.5f, 0.0f});
        object.AddComponent<brindle::BoxCollider2D>().SetSize({width, height});
        return object;
    }
    PortalBehaviour& portal(const char* name, float left, float bottom, float width, float height) {
        return box(name, ObjectTags::PATH_PORTAL, left, bottom, width, height).AddComponent<PortalBehaviour>();
    }
    // A ground strip whose top edge lies inside `row`, `cells` cells wide from column `column`.
    void strip(int column, int row, float width) {
        // The top edge sits 20 above the floor of the row and the strip is 30 high, so its bottom
        // edge falls into the row below. For row 3 it spans 146 to 176, and 176 / 52 rounds down
        // to 3 while 146 / 52 gives 2.
        box("Strip", ObjectTags::PATH_GROUND, column * 52.0f, row * 52.0f + 20.0f - 30.0f, width, 30.0f);
    }
    // Both ends are included. It opens the cells directly, without a scene or
    // BuildPathInformation.
    void ground(int fromColumn, int toColumn, int row) {
        for (int x = fromColumn; x <= toColumn; ++x) grid.GetCell(x, row)->CanWalk = true;
    }

    brindle::Scene scene;
    GameGrid grid{&scene};
};

TEST_F(GameGridTest, HoldsEveryCellColumnAfterColumnAndNothingOutside) {
    EXPECT_EQ(grid.CellCount(), 57 * 23);
    // The pointer differences rely on one contiguous array in which cell (x, y) has index x * 23 +
    // y. The last cell is 56 * 23 + 22 = 1310, one less than the count.
    EXPECT_EQ(grid.GetCell(1, 0) - grid.GetCell(0, 0), 23);
    EXPECT_EQ(grid.GetCell(0, 22) - grid.GetCell(0, 0), 22);
    EXPECT_EQ(grid.GetCell(56, 22) - grid.GetCell(0, 0), 57 * 23 - 1);
    for (const GridCoordinates outside : {GridCoordinates{57, 0}, {0, 23}, {-1, 0}, {0, -1}, {-5, -5}})
        EXPECT_EQ(grid.GetCell(outside), nullptr) << outside.ToString();
    EXPECT_TRUE(walkable(grid).empty());
}

TEST_F(GameGridTest, GroundStripsMarkTheWholeCellsOfTheRowOfTheirTopEdge) {
    strip(2, 3, 156.0f);   // three cells
    // The width is divided by 52 and rounded down: 156 gives 3 cells, 51 gives 0 and 103.5 gives
    // 1.
    strip(10, 5, 51.0f);   // narrower than a cell: nothing
    strip(20, 1, 103.5f);  // one whole cell
    // A strip straddling two rows counts on the row of its top edge only.
    box("Tall", ObjectTags::PATH_GROUND, 30 * 52.0f, 6 * 52.0f + 40.0f, 104.0f, 30.0f);
    box("Untagged", "Untagged", 40 * 52.0f, 0.0f, 104.0f, 30.0f);
    grid.BuildPathInformation();
    EXPECT_EQ(walkable(grid), (std::vector<GridCoordinates>{{2, 3}, {3, 3}, {4, 3}, {20, 1}, {30, 7}, {31, 7}}));
}

TEST_F(GameGridTest, StripsReachingPastTheGridEdgeAndObjectsWithoutBoxesAreSafe) {
    // Five cells wide from column 55, it would reach column 59; the two columns that exist are
    // opened and the rest is dropped.
    strip(55, 22, 52.0f * 5);                                           // runs past the last column
    box("Left", ObjectTags::PATH_GROUND, -80.0f, 0.0f, 200.0f, 30.0f);  // starts left of the origin
    scene.CreateGameObject("Bare").SetTag(ObjectTags::PATH_GROUND);
    brindle::LogCapture log;
    grid.BuildPathInformation();
    // The strip named Left opens nothing, even though 120 of its 200 units lie inside the grid: a
    // start left of the origin rules out the whole strip, with a warning.
    EXPECT_EQ(walkable(grid), (std::vector<GridCoordinates>{{55, 22}, {56, 22}}));
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Warning, "Bare"));
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Warning, "Left"));
}

TEST_F(GameGridTest, EveryPortalCellLinksBothWaysToTheMiddleCellOfEachEndpoint) {
    PortalBehaviour& lift = portal("Lift", 4 * 52.0f, 0.0f, 104.0f, 52.0f);           // cells 4, 5 of row 0
    PortalBehaviour& upper = portal("Upper", 10 * 52.0f, 3 * 52.0f, 156.0f, 52.0f);   // cells 10-12 of row 3
    // A portal narrower than a cell still takes one, whereas a ground strip of the same width
    // takes none.
    PortalBehaviour& narrow = portal("Narrow", 20 * 52.0f, 5 * 52.0f, 51.0f, 52.0f);  // still one cell: 20 of row 5
    // The order of the endpoints is the order of the links in each of the lift's cells, which the
    // lists compared below depend on.
    lift.Endpoints = {upper, narrow};
    grid.BuildPathInformation();

    const std::vector<GridCoordinates> liftLinks = {{11, 3}, {20, 5}};
    EXPECT_EQ(grid.GetCell(4, 0)->AvaliableCells, liftLinks);
    EXPECT_EQ(grid.GetCell(5, 0)->AvaliableCells, liftLinks);
    EXPECT_EQ(grid.GetCell(11, 3)->AvaliableCells, (std::vector<GridCoordinates>{{4, 0}, {5, 0}}));
    EXPECT_EQ(grid.GetCell(20, 5)->AvaliableCells, (std::vector<GridCoordinates>{{4, 0}, {5, 0}}));
    // Upper covers columns 10 to 12 and is linked at 11 alone, so its outer cells stay without
    // links.
    EXPECT_TRUE(grid.GetCell(10, 3)->AvaliableCells.empty());
    // Portals do not make ground.
    EXPECT_TRUE(walkable(grid).empty());

    // Removes this one pair in both directions; the other links of the two cells stay.
    grid.UnlinkCells(4, 0, 11, 3);
    EXPECT_EQ(grid.GetCell(4, 0)->AvaliableCells, (std::vector<GridCoordinates>{{20, 5}}));
    EXPECT_EQ(grid.GetCell(11, 3)->AvaliableCells, (std::vector<GridCoordinates>{{5, 0}}));
}

TEST_F(GameGridTest, LinksLeavingTheGridAreRefused) {
    brindle::LogCapture log;
    grid.LinkCells(0, 0, 57, 0);
    grid.LinkCells(-1, 0, 0, 0);
    // Cell (0, 0) was the valid end of both calls. A refused link leaves no half behind, and each
    // call logs once.
    EXPECT_TRUE(grid.GetCell(0, 0)->AvaliableCells.empty());
    EXPECT_EQ(log.Count("leaves the grid"), 2);
}

TEST_F(GameGridTest, SearchAlongARowAndThroughAPortal) {
    ground(0, 10, 0);
    ground(3, 8, 4);
    grid.LinkCells(2, 0, 6, 4);
    const std::optional<WalkingPath> path = grid.BuildPath(at(0, 0), at(4, 4));
    ASSERT_TRUE(path);
    EXPECT_EQ(cellsOf(*path), (std::vector<GridCoordinates>{{0, 0}, {1, 0}, {2, 0}, {6, 4}, {5, 4}, {4, 4}}));
    std::vector<bool> portalPoints;
    for (const Waypoint& point : path->Points) portalPoints.push_back(point.PortalPoint);
    // The flag marks the cell where the walker comes out of a portal, (6, 4), and not (2, 0) where
    // it goes in.
    EXPECT_EQ(portalPoints, (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(path->FinalPoint, at(4, 4));
}

TEST_F(GameGridTest, AmongEqualScoresTheEarliestDiscoveredGoesFirst) {
    // Right and left of the start score alike; right is discovered first, so the way up through the right portal
    // is found before the left one is ever tried.
    ground(0, 10, 0);
    ground(4, 6, 3);
    grid.LinkCells(6, 0, 6, 3);
    // The mirrored route over (4, 0) and (4, 3) is just as long, four cells, so the order of
    // discovery alone decides between them.
    grid.LinkCells(4, 0, 4, 3);
    const std::optional<WalkingPath> path = grid.BuildPath(at(5, 0), at(5, 3));
    ASSERT_TRUE(path);
    EXPECT_EQ(cellsOf(*path), (std::vector<GridCoordinates>{{5, 0}, {6, 0}, {6, 3}, {5, 3}}));
}

TEST_F(GameGridTest, ARowStepBeatsAPortalBetweenNeighbours) {
    ground(0, 5, 0);
    // Cells 2 and 3 are now both neighbours and linked, and the search has to reach cell 3 by
    // walking, so no waypoint carries the portal flag.
    grid.LinkCells(2, 0, 3, 0);
    const std::optional<WalkingPath> path = grid.BuildPath(at(0, 0), at(5, 0));
    ASSERT_TRUE(path);
    ASSERT_EQ(path->Points.size(), 6u);
    for (const Waypoint& point : path->Points) EXPECT_FALSE(point.PortalPoint) << point.Coordinates.ToString();
}

TEST_F(GameGridTest, EndsThatGiveNoPath) {
    ground(0, 4, 0);
    ground(10, 14, 0);  // a second island on the same row
    ground(0, 4, 2);
    ground(20, 22, 2);
    grid.LinkCells(1, 0, 19, 2);  // leads into the cell next to that ground, which is not ground itself
    struct Case {
        const char* what;
        Vector3 from;
        Vector3 to;
    };
    // Positions left of or below the origin need real rounding down: -10 / 52 cut towards zero
    // would be column 0, which is open ground, and a path would wrongly be found. At the far side,
    // 57 * 52 + 1 lies in column 57, one past the last.
    const Case cases[] = {
        {"goal not ground", at(0, 0), at(7, 0)},
        {"goal on another island", at(0, 0), at(12, 0)},
        {"goal on another row with no way up", at(0, 0), at(2, 2)},
        {"goal behind a portal into no ground", at(0, 0), at(21, 2)},
        {"goal left of the origin", at(0, 0), {-10.0f, 5.0f, 0.0f}},
        {"goal below the origin", at(0, 0), {30.0f, -1.0f, 0.0f}},
        {"goal past the last column", at(0, 0), {57 * 52.0f + 1.0f, 5.0f, 0.0f}},
        {"goal above the last row", at(0, 0), {30.0f, 23 * 52.0f + 1.0f, 0.0f}},
        {"start left of the origin", {-30.0f, 5.0f, 0.0f}, at(2, 0)},
        {"start past the last column", {60 * 52.0f, 5.0f, 0.0f}, at(2, 0)},
    };
    for (const Case& c : cases) EXPECT_FALSE(grid.BuildPath(c.from, c.to)) << c.what;
}

TEST_F(GameGridTest, StartAndGoalInOneCellAndAStartOffTheGround) {
    ground(0, 4, 0);
    // The goal is at x = 154, and 154 / 52 rounds down to 2, the start's own cell. The path then
    // has that single point; it is not empty.
    const std::optional<WalkingPath> same = grid.BuildPath(at(2, 0), {2 * 52.0f + 50.0f, 40.0f, 0.0f});
    ASSERT_TRUE(same);
    EXPECT_EQ(cellsOf(*same), (std::vector<GridCoordinates>{{2, 0}}));

    // From a cell that is not ground the walk still begins there and steps onto the ground next to it.
    const std::optional<WalkingPath> fromAir = grid.BuildPath(at(5, 0), at(3, 0));
    ASSERT_TRUE(fromAir);
    EXPECT_EQ(cellsOf(*fromAir), (std::vector<GridCoordinates>{{5, 0}, {4, 0}, {3, 0}}));
}

TEST_F(GameGridTest, AGridWithoutASceneStaysClosed) {
    GameGrid empty(nullptr);
    brindle::LogCapture log;
    // Without a scene to read, the call logs an error and returns with all the cells still closed.
    empty.BuildPathInformation();
    EXPECT_TRUE(walkable(empty).empty());
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "no scene"));
}

}  // namespace
}  // namespace brindlemark
