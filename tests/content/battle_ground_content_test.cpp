// Checks the lasting spells' balance against the battle ground of assets/Scenes/Game.json: the bombardment's
// airship, which appears at a fixed place on the enemies' side, must reach even the sector nearest the tower with
// time left to bomb it at every level. A fault names the level and the seconds.
#include "battle/spells/airship_behaviour.hpp"
#include "battle/spells/spell_bombardment.hpp"
#include "tests/support/asset_json.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace brindlemark {
namespace {

using brindle::testing::ReadAssetJson;

const nlohmann::ordered_json* child(const nlohmann::ordered_json& object, const std::string& name) {
    if (!object.contains("children")) return nullptr;
    for (const auto& c : object["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

float x(const nlohmann::ordered_json& object) {
    return object.contains("transform") ? object["transform"]["position"][0].get<float>() : 0.0f;
}

TEST(BattleGroundContentTest, TheAirshipReachesTheSectorNearestTheTowerWithTimeToBomb) {
    const auto scene = ReadAssetJson("Scenes/Game.json");
    ASSERT_TRUE(scene.is_object());
    const nlohmann::ordered_json* zone = child(scene, "BattleZone");
    ASSERT_NE(zone, nullptr);
    // The sector nearest the tower is the one farthest right; its effect point is the middle of its box.
    float nearest = -1e9f;
    for (const auto& sector : (*zone)["children"]) {
        if (!sector.contains("components")) continue;
        for (const auto& component : sector["components"])
            if (component["type"] == "BoxCollider2D")
                nearest = std::max(nearest, x(*zone) + x(sector) + component.value("offset", std::vector{0.0f})[0]);
    }
    ASSERT_GT(nearest, SpellBombardment::AIRSHIP_START_X);
    const float flight = (nearest + SpellBombardment::AIRSHIP_SHIFT_X - SpellBombardment::AIRSHIP_START_X) /
                             AirshipBehaviour::MOVE_SPEED +
                         1.0f / AirshipBehaviour::MOVE_ACCELERATOR;
    // Over the sector the ship must get its first bomb away and then at least one more, at the longest interval.
    const float needed = flight + 2.0f * AirshipBehaviour::LAUNCH_COOLDOWN_MAX;

    const auto spells = ReadAssetJson("Balance/SpellsCompact.json");
    ASSERT_TRUE(spells.is_array());
    const auto bombardment =
        std::find_if(spells.begin(), spells.end(), [](const auto& spell) { return spell["Kind"] == "bombardment"; });
    ASSERT_NE(bombardment, spells.end());
    const auto& durations = (*bombardment)["Duration"];
    ASSERT_TRUE(durations.is_array());
    for (size_t level = 0; level < durations.size(); ++level) {
        EXPECT_GE(durations[level].get<float>(), needed)
            << "level " << level + 1 << ": the flight alone takes " << flight << " s";
    }
}

}  // namespace
}  // namespace brindlemark
