/*
 * Builds the path grid from the real game scene asset and checks that its ground and portals
 * connect the places walkers must reach. SetUp cuts the scene down to its PathGrid object,
 * instantiates that into an empty world and lets the grid read it. The tests then ask for paths
 * between world positions, so a change to the asset's strips or portals can fail them without a
 * change in code.
 */
#include "battle/pathfinding/game_grid.hpp"
#include "battle/pathfinding/pathfinding_types.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace brindlemark {
namespace {

using brindle::Vector3;

// The path grid of the game scene: its "PathGrid" object alone, under a root of the scene's name so that the
// portals' paths read as in the scene.
class GameSceneGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream file(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets/Scenes/Game.json");
        std::stringstream text;
        text << file.rdbuf();
        // If the file cannot be read the text is empty, and parse throws here.
        const nlohmann::json scene = nlohmann::json::parse(text.str());
        nlohmann::json gridOnly = {{"name", scene["name"]}, {"children", nlohmann::json::array()}};
        for (const nlohmann::json& child : scene["children"])
            if (child.value("name", "") == "PathGrid") gridOnly["children"].push_back(child);
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-built grid.
        ASSERT_EQ(gridOnly["children"].size(), 1u) << "the game scene has one PathGrid object";

        // Both sets of types have to be registered before the template is parsed and instantiated,
        // and the grid can be built only after the objects are in the world.
        brindle::registerPhysicsTypes(registry);
        registerPathfindingTypes(registry);
        std::string error;
        const auto prototype = templates.Parse("Scenes/Game", gridOnly.dump(), &error);
        ASSERT_TRUE(prototype) << error;
        ASSERT_TRUE(templates.Instantiate(*prototype, world));
        grid.BuildPathInformation();
    }
    int portalSteps(const WalkingPath& path) const {
        int n = 0;
        for (const Waypoint& point : path.Points) n += point.PortalPoint ? 1 : 0;
        return n;
    }

    brindle::TypeRegistry registry;
    // The source callback finds nothing for any name: the template must be complete in the JSON
    // passed to Parse.
    brindle::TemplateLoader templates{registry, [](std::string_view) { return std::nullopt; }};
    brindle::Scene world;
    GameGrid grid{&world};
};

TEST_F(GameSceneGridTest, EnemiesCrossTheWholeBattleGroundToTheTower) {
    // The battle ground's top is at 156, one cell above the town's street.
    const std::optional<WalkingPath> path = grid.BuildPath({10.0f, 156.0f, 0.0f}, {1650.0f, 156.0f, 0.0f});
    ASSERT_TRUE(path);
    // The walk runs along row 3 (156 / 52) from column 0 to column 31 (1650 / 52 rounded down),
    // which makes 32 cells with no detour.
    EXPECT_EQ(path->Points.size(), 32u);
    EXPECT_EQ(portalSteps(*path), 0);
    EXPECT_FALSE(grid.GetCell(32, 3)->CanWalk) << "the tower stands between the battle ground and the town";
}

TEST_F(GameSceneGridTest, TownfolkReachEveryLevelOfTheTownButNotTheBattleGround) {
    const std::optional<WalkingPath> up = grid.BuildPath({2000.0f, 104.0f, 0.0f}, {2500.0f, 520.0f, 0.0f});
    ASSERT_TRUE(up);
    EXPECT_EQ(portalSteps(*up), 2) << "the stairs, then the lift";
    // The goal converts to column 2500 / 52 = 48 and row 520 / 52 = 10, both rounded down.
    EXPECT_EQ(up->Points.back().Coordinates, (GridCoordinates{48, 10}));
    const std::optional<WalkingPath> down = grid.BuildPath({2500.0f, 520.0f, 0.0f}, {2900.0f, 104.0f, 0.0f});
    ASSERT_TRUE(down);
    EXPECT_EQ(portalSteps(*down), 2);
    // The start is in the town on row 2 and the goal on the battle ground in row 3; no portal may
    // join the two.
    EXPECT_FALSE(grid.BuildPath({2000.0f, 104.0f, 0.0f}, {100.0f, 156.0f, 0.0f}));
}

}  // namespace
}  // namespace brindlemark
