#pragma once

#include "foundation/balance/balance_service.hpp"
#include "foundation/models/healing_parameters.hpp"
#include "foundation/models/missions_data.hpp"
#include "foundation/models/player_model.hpp"
#include "foundation/models/resources_shop_content.hpp"
#include "foundation/models/shop_content.hpp"
#include "foundation/util/ordered_map.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace brindlemark::server {

/// Everything the service computes from: the game's balance tables (served as title data and used for prices,
/// limits and healing), the shop and bundle catalogues, the missions with their limits and rewards, the healing
/// parameters and the starting player. Read once from the game's assets folder; immutable afterwards, so any
/// number of threads may read it.
class GameData {
public:
    /// Reads every table. Throws std::runtime_error naming the resource and the place of the fault when a table
    /// is missing or does not fit its records.
    GameData(const std::filesystem::path& assetsDir, int projectVersion);

    /// Title data: the balance tables as JSON texts by key, and "ProjectVersion" as decimal text.
    const OrderedMap<std::string, std::string>& TitleData() const { return titleData; }
    const BalanceService& Balance() const { return balance; }
    const ShopContent& Shop() const { return shop; }
    const ResourcesShopContent& Bundles() const { return bundles; }
    /// The missions and the battle limit of each mission type (`Count` = the limit at the start).
    const MissionsData& Missions() const { return missions; }
    const HealingParameters& Healing() const { return healing; }
    /// The state every new account starts from.
    const PlayerModel& StartingPlayer() const { return startingPlayer; }
    /// The most enemies any one mission sends: the bound of kills that one battle can add to a defender.
    int MostEnemiesInMission() const { return mostEnemies; }
    /// The mission of that id, or none.
    const Mission* FindMission(int id) const;

    /// A castle of level L reaches the missions of level up to MISSION_LEVELS_PER_CASTLE_LEVEL x L + 1.
    static constexpr int MISSION_LEVELS_PER_CASTLE_LEVEL = 2;
    /// The most missions offered at once: the town's map places six missions whatever its random draw, and every
    /// offered mission must find a place there.
    static constexpr int MISSIONS_ON_OFFER = 6;
    /// Whether a castle of that level reaches the mission.
    static bool Reaches(int castleLevel, const Mission& mission);
    /// The missions offered to a castle of that level: the MISSIONS_ON_OFFER hardest it reaches (of equal levels,
    /// the earlier in the table), in the table's order.
    std::vector<Mission> MissionsOnOffer(int castleLevel) const;

private:
    OrderedMap<std::string, std::string> titleData;
    BalanceService balance;
    ShopContent shop;
    ResourcesShopContent bundles;
    MissionsData missions;
    HealingParameters healing;
    PlayerModel startingPlayer;
    int mostEnemies = 0;
};

}  // namespace brindlemark::server
