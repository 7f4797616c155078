// Checks the tower's committed layouts against the castle levels of assets/Balance/TowerUpgrade.json: at every
// level the look the tower takes has a room for each floor type of that level, and every mounted weapon kind of
// the weapons table has its animator controller with an "Attack" state. A fault names the level or kind.
#include "tests/support/asset_json.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <string>

namespace brindlemark {
namespace {

using brindle::testing::ReadAssetJson;

TEST(TowerLayoutsContentTest, EveryCastleLevelsLookHasARoomForEachOfItsFloors) {
    const auto upgrades = ReadAssetJson("Balance/TowerUpgrade.json");
    const auto levels = ReadAssetJson("Templates/TowerUpgradeLevels.json");
    ASSERT_TRUE(upgrades.is_array());
    ASSERT_TRUE(levels.is_object() && levels["Levels"].is_array());
    for (size_t index = 0; index < upgrades.size(); ++index) {
        const int level = static_cast<int>(index) + 1;
        // The tower takes the last look whose number is not above its level.
        int look = 0;
        for (const auto& entry : levels["Levels"]) {
            if (entry.get<int>() > level) break;
            look = entry.get<int>();
        }
        EXPECT_EQ(look, level) << "castle level " << level << " has no look of its own";
        const auto layout = ReadAssetJson("Templates/TowerTemplates_" + std::to_string(look) + ".json");
        ASSERT_TRUE(layout.is_object()) << "castle level " << level << ": layout " << look << " is missing";
        std::map<std::string, int> rooms;
        for (const auto& room : layout["Rooms"]) ++rooms[room["RoomName"].get<std::string>()];
        std::map<std::string, int> floors;
        for (const auto& zone : upgrades[index]["Zones"]) ++floors[zone.get<std::string>()];
        EXPECT_EQ(rooms, floors) << "castle level " << level << ", layout " << look;
    }
}

TEST(TowerLayoutsContentTest, EveryMountedWeaponHasItsAttackAnimation) {
    const auto weapons = ReadAssetJson("Balance/WeaponsCompact.json");
    ASSERT_TRUE(weapons.is_array());
    int mounted = 0;
    for (const auto& weapon : weapons) {
        const int zone = weapon["ZoneType"].get<int>();
        if (zone != 0 && zone != 1) continue;  // mortar and ballista floors carry their weapon in the room
        ++mounted;
        const std::string kind = weapon["Kind"].get<std::string>();
        const auto controller = ReadAssetJson("Animations/TowerWeapons/" + kind + ".json");
        ASSERT_TRUE(controller.is_object()) << kind << " has no controller";
        const auto& states = controller["layers"][0]["states"];
        EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const auto& s) { return s["name"] == "Attack"; }))
            << kind;
    }
    EXPECT_GT(mounted, 0);
}

}  // namespace
}  // namespace brindlemark
