/*
 * Loads the game's tables once and answers which missions a castle can play. The constructor first
 * collects the balance tables as compact JSON text, then builds the balance from that same text,
 * so the service and the title data it serves agree. The shop, bundle, mission, healing and player
 * records follow, and the enemy bound is derived last because it needs the missions. The lookups
 * below only read the mission table.
 */
#include "server/game_data.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/models/model_json.hpp"

#include <algorithm>
#include <stdexcept>

namespace brindlemark::server {
namespace {

// Turns a parse failure into a runtime_error that names the resource and the path inside it; an
// empty path means the fault lies in the document's root, reported as "top level".
template <typename T>
T readRecord(const brindle::TextResources& resources, const std::string& name) {
    const auto text = resources.ReadText(name, {".json"});
    if (!text) throw std::runtime_error("game data: resource " + name + " is missing");
    try {
        return FromJsonText<T>(*text);
    } catch (const ModelJsonError& error) {
        throw std::runtime_error("game data: resource " + name + ", " +
                                 (error.Path().empty() ? std::string("top level") : error.Path()) + ": " +
                                 error.Reason());
    }
}

}  // namespace

GameData::GameData(const std::filesystem::path& assetsDir, int projectVersion) {
    const brindle::AssetIndex index(assetsDir);
    const brindle::TextResources resources(index);

    for (std::string_view key : {BalanceDataReader::ENEMY_KEY, BalanceDataReader::TOWER_UPGRADE_KEY,
                                 BalanceDataReader::COEFFICIENTS_KEY, BalanceDataReader::GLOBAL_COEFFICIENTS_KEY,
                                 BalanceDataReader::QUESTS_DATA_KEY, BalanceDataReader::DEFENDERS_COMPACT_KEY,
                                 BalanceDataReader::WEAPONS_COMPACT_KEY, BalanceDataReader::SPELLS_COMPACT_KEY}) {
        const std::string name = "Balance/" + std::string(key);
        const auto text = resources.ReadText(name, {".json"});
        if (!text) throw std::runtime_error("game data: resource " + name + " is missing");
        try {
            // Served as compact text: the same table, a smaller login answer.
            titleData.Set(std::string(key), ParseJsonText(*text).dump());
        } catch (const ModelJsonError& error) {
            throw std::runtime_error("game data: resource " + name + ": " + error.Reason());
        }
    }
    titleData.Set(std::string(BalanceDataReader::PROJECT_VERSION_KEY), std::to_string(projectVersion));

    // Exactly what the game builds from the same title data, with the same tables as the kinds it knows.
    BalanceData data = BalanceDataReader::FromTitleData(titleData);
    // The three texts can be dereferenced unchecked because the loop above has either stored each
    // key or thrown. This step must come before Init, which takes `data` by move.
    BalanceDataReader::ReadReferences(data, *titleData.Get(std::string(BalanceDataReader::DEFENDERS_COMPACT_KEY)),
                                      *titleData.Get(std::string(BalanceDataReader::WEAPONS_COMPACT_KEY)),
                                      *titleData.Get(std::string(BalanceDataReader::SPELLS_COMPACT_KEY)));
    balance.Init(std::move(data));

    shop = readRecord<ShopContent>(resources, "TestGameModel/Shop");
    bundles = readRecord<ResourcesShopContent>(resources, "TestGameModel/ResourcesShop");
    missions = readRecord<MissionsData>(resources, "TestGameModel/Missions");
    healing = readRecord<HealingParameters>(resources, "TestGameModel/HealingParameters");
    startingPlayer = readRecord<PlayerModel>(resources, "TestGameModel/PlayerModel");

    // Sums squads over all waves of a mission: waves of 3 + 4 and 5 enemies give 12. With no
    // missions the bound stays 0.
    for (const Mission& mission : missions.Missions) {
        int enemies = 0;
        for (const Wave& wave : mission.Waves)
            for (const Squad& squad : wave.Squads) enemies += squad.Count;
        mostEnemies = std::max(mostEnemies, enemies);
    }
}

// The pointer leads into this object's own table, so it must not outlive the GameData. If an id
// occurs twice, the first entry wins.
const Mission* GameData::FindMission(int id) const {
    for (const Mission& mission : missions.Missions)
        if (mission.Id == id) return &mission;
    return nullptr;
}

// The bound is inclusive: castle level 3 gives 2 x 3 + 1 = 7, so level 7 is reached and level 8 is
// not.
bool GameData::Reaches(int castleLevel, const Mission& mission) {
    return mission.Level <= MISSION_LEVELS_PER_CASTLE_LEVEL * castleLevel + 1;
}

std::vector<Mission> GameData::MissionsOnOffer(int castleLevel) const {
    // Holds table positions rather than missions, so the table's order can be restored after
    // sorting by level.
    std::vector<size_t> reached;
    for (size_t i = 0; i < missions.Missions.size(); ++i)
        if (Reaches(castleLevel, missions.Missions[i])) reached.push_back(i);
    // The hardest first; the table's order among equals.
    std::stable_sort(reached.begin(), reached.end(),
                     [&](size_t a, size_t b) { return missions.Missions[a].Level > missions.Missions[b].Level; });
    // Without the size check, resize would pad a short list with position 0 and offer the first
    // mission repeatedly.
    if (reached.size() > static_cast<size_t>(MISSIONS_ON_OFFER)) reached.resize(MISSIONS_ON_OFFER);
    // Reached levels 1, 2, 3, 3, 4, 5, 6 lose the 1 above, and this puts positions 1 to 6 back in
    // ascending order.
    std::sort(reached.begin(), reached.end());
    std::vector<Mission> offer;
    for (size_t i : reached) offer.push_back(missions.Missions[i]);
    return offer;
}

}  // namespace brindlemark::server
