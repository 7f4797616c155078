// Checks the built-in player, missions and shops under assets/TestGameModel against the built-in balance, as the
// offline backend serves them: the first battle can be fought at once, every mission's enemies exist, every offer
// can be bought. A fault names the resource and the place.
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/guid.hpp"
#include "foundation/models/enums/e_zone_type.hpp"
#include "foundation/services/game_model_service.hpp"
#include "progression/backend/offline_backend_client.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// GoogleTest builds a new fixture for each test, so each one loads the data again and starts with
// an empty fault list. The tests add to that list as they go and check it once at the end, so a
// single run shows every fault.
class TestGameModelContentTest : public ::testing::Test {
protected:
    // The tests read the loaded members without waiting, so they rely on each callback having run
    // by the time its load call returns.
    TestGameModelContentTest()
        : index(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"),
          resources(index),
          client(resources),
          models(balance) {
        // ADD_FAILURE records the error and lets the constructor go on; the ASSERT macros cannot
        // be used here because they return from the function. After a failed load the member keeps
        // its default value.
        client.LoadBalanceData([&](const BackendError& e, std::optional<BalanceData> data) {
            if (e) ADD_FAILURE() << *e;
            if (data) balance.Init(std::move(*data));
        });
        client.LoadPlayerModel([&](const BackendError& e, std::optional<LoadPlayerModelResult> r) {
            if (e) ADD_FAILURE() << *e;
            // Without a result there is nothing to copy, and dereferencing the empty optional
            // would be undefined.
            if (!r) return;
            models.PlayerModel = r->PlayerModel;
            models.HealingParameters = r->HealingParameters;
        });
        client.GetMissions([&](const BackendError& e, std::optional<MissionsData> m) {
            if (e) ADD_FAILURE() << *e;
            if (m) missions = std::move(*m);
        });
        client.LoadShopContent([&](const BackendError& e, std::optional<ShopContent> s) {
            if (e) ADD_FAILURE() << *e;
            if (s) models.ShopContent = std::move(*s);
        });
        client.LoadResourcesShopContent([&](const BackendError& e, std::optional<ResourcesShopContent> s) {
            if (e) ADD_FAILURE() << *e;
            if (s) models.ResourcesShopContent = std::move(*s);
        });
    }

    void fault(const std::string& where, const std::string& what) { faults += "  " + where + ": " + what + "\n"; }

    // Members are constructed in the order declared here: resources takes index, client takes
    // resources, and models takes balance. Keep each one below what it is built from.
    brindle::AssetIndex index;
    brindle::TextResources resources;
    OfflineBackendClient client;
    BalanceService balance;
    GameModelService models;
    MissionsData missions;
    std::string faults;
};

TEST_F(TestGameModelContentTest, TheNewPlayerCanFightTheFirstBattleAtOnce) {
    const PlayerModel& player = models.PlayerModel;
    const std::string where = "TestGameModel/PlayerModel";
    // The player's level counts from 1 and the lookup from 0, so level 1 asks for entry 0. The
    // assertion stops the test here because the layout is dereferenced below.
    const auto level = balance.GetTowerLevelModel(player.Properties.Level - 1);
    ASSERT_TRUE(level) << "castle level " << player.Properties.Level << " is not in Balance/TowerUpgrade";
    if (player.TowerZones.size() != level->Zones.size())
        fault(where, "TowerZones differ from the castle level's zones");

    // One set serves all floors, so a defender placed on two floors is caught as well as one
    // placed twice on the same floor.
    std::set<std::string> placed;
    int livingOnFloors = 0;
    for (size_t f = 0; f < player.TowerZones.size(); ++f) {
        const TowerZoneModel& zone = player.TowerZones[f];
        const std::string at = where + " TowerZones[" + std::to_string(f) + "]";
        // The bound matters when the player has more floors than the layout: the size fault above
        // has already reported that, and the extra floors have no layout entry to compare.
        if (f < level->Zones.size() && level->Zones[f] != EnumName(zone.ZoneType))
            fault(at, "zone type differs from the layout");
        const auto weapon = models.GetWeapon(zone.AssignedWeapon());
        if (!weapon)
            fault(at, "weapon '" + zone.AssignedWeapon() + "' is not owned or not in the balance");
        else if (weapon->ZoneType != zone.ZoneType)
            fault(at, "weapon '" + zone.AssignedWeapon() + "' fits another floor");
        if (zone.AssignedDefenders.size() != TowerZoneModel::MaxCells) fault(at, "needs one entry per cell");
        for (const std::string& id : zone.AssignedDefenders) {
            // The nil id marks an empty cell. Unless skipped, it would be reported as not owned,
            // and the second empty cell as standing twice.
            if (id == brindle::Guid::NilText()) continue;
            const auto defender = models.GetDefender(id);
            // A defender without health may stand on a floor without a fault, but does not count
            // towards the one living defender the battle needs.
            if (!defender)
                fault(at, "defender " + id + " is not owned");
            else if (defender->Health.Value > 0)
                ++livingOnFloors;
            if (!placed.insert(id).second) fault(at, "defender " + id + " stands twice");
        }
    }
    if (livingOnFloors == 0) fault(where, "no living defender on any floor");
    // The set holds distinct ids, so empty cells and repeated defenders do not use up places.
    if (static_cast<int>(placed.size()) > player.Properties.MaxDefenders) fault(where, "more defenders than places");
    // This covers all owned defenders, including those on no floor, and the balance must know the
    // upgrade level as well as the kind.
    for (const auto& record : player.Defenders)
        if (!balance.GetDefenderModel(record.Kind, record.UpgradeLevel)) fault(where, "defender kind " + record.Kind);
    // Slots count from 0: with MaxSpells at 3, slots 0, 1 and 2 are valid and 3 is a fault.
    for (const auto& [slot, kind] : player.AssignedSpells) {
        if (slot < 0 || slot >= player.Properties.MaxSpells) fault(where, "spell slot " + std::to_string(slot));
        if (!models.GetSpell(kind)) fault(where, "assigned spell '" + kind + "' is not owned");
    }
    for (const auto& spell : player.Spells) {
        // The charge limit depends on the upgrade level, so it is read from the model of that
        // level. With a MaxCount of 5, counts 1 to 5 pass and 0 or 6 is a fault.
        const auto model = balance.GetSpellModel(spell.Kind, spell.UpgradeLevel);
        if (!model)
            fault(where, "spell kind " + spell.Kind);
        else if (spell.Count <= 0 || spell.Count > model->MaxCount)
            fault(where, "spell " + spell.Kind + " charges");
    }
    const HealingParameters& healing = models.HealingParameters;
    if (!(healing.Regeneration > 0 && healing.ScrollHeal > 0 && healing.WoundedAutoHeal > 0 && healing.InstantHeal > 0))
        fault("TestGameModel/HealingParameters", "every value must be above 0");
    EXPECT_TRUE(faults.empty()) << "\n" << faults;
}

TEST_F(TestGameModelContentTest, EveryMissionIsMadeOfKnownEnemiesAndHasItsLimit) {
    // The minimum also keeps an empty mission list from passing, since the loops below would then
    // find nothing to fault.
    EXPECT_GE(missions.Missions.size(), 12u);
    std::set<std::string> types, restricted, ids;
    // The restricts are gathered first because each mission's type is looked up among them.
    for (const Restrict& r : missions.MissionRestricts) {
        restricted.insert(r.Type);
        if (r.MaxCount <= 0 || r.Count < 0 || r.Count > r.MaxCount || r.TimeLeft < 0)
            fault("TestGameModel/Missions restrict " + r.Type, "counts out of order");
    }
    for (const Mission& mission : missions.Missions) {
        const std::string at = "TestGameModel/Missions mission " + std::to_string(mission.Id);
        types.insert(mission.Type);
        if (!ids.insert(std::to_string(mission.Id)).second) fault(at, "duplicate id");
        if (!restricted.contains(mission.Type)) fault(at, "type " + mission.Type + " has no restrict");
        if (mission.Waves.empty()) fault(at, "no waves");
        if (mission.Rewards.empty()) fault(at, "no rewards");
        // A squad's Power is per enemy: 3 enemies of 10 and 2 of 25 must give a mission Power of
        // 80.
        int power = 0;
        for (const Wave& wave : mission.Waves) {
            if (wave.Squads.empty()) fault(at, "wave " + wave.Id + " is empty");
            for (const Squad& squad : wave.Squads) {
                // The race comes from the wave and the rest from the squad, so a known kind at a
                // level the balance lacks is still a fault.
                const auto enemy = balance.GetEnemyModel({wave.Race, squad.Type, squad.Kind, squad.Level});
                if (!enemy) fault(at, "wave " + wave.Id + " squad " + squad.Kind + " is not in Balance/Enemy");
                if (squad.Count <= 0) fault(at, "squad " + squad.Kind + " has no enemies");
                power += squad.Power * squad.Count;
            }
        }
        if (power != mission.Power) fault(at, "Power is not the sum of its squads");
    }
    // Equality works both ways: a type that no mission uses any more fails, and so does a new type
    // not listed here.
    EXPECT_EQ(types, (std::set<std::string>{"Fast", "SimpleChest", "RareChest"}));
    EXPECT_TRUE(faults.empty()) << "\n" << faults;
}

TEST_F(TestGameModelContentTest, EveryOfferCanBeBoughtAndKnowsItsCatalog) {
    const ShopContent& shop = models.ShopContent;
    // Each row pairs a catalog's name with its offers and the balance lookup for its kinds, so one
    // loop checks all three. The offers are held by reference and stay owned by the fixture's
    // models.
    struct List {
        const char* catalog;
        const std::vector<SellingItemModel>& items;
        bool (BalanceService::*known)(const std::string&) const;
    };
    for (const List& list : {List{"Weapons", shop.Weapons, &BalanceService::HasWeapon},
                             List{"Defenders", shop.Defenders, &BalanceService::HasDefender},
                             List{"Spells", shop.Spells, &BalanceService::HasSpell}}) {
        if (list.items.empty()) fault("TestGameModel/Shop", std::string(list.catalog) + " is empty");
        for (const SellingItemModel& item : list.items) {
            const std::string at = "TestGameModel/Shop " + std::string(list.catalog) + " " + item.Kind;
            if (item.Catalog != list.catalog) fault(at, "Catalog is '" + item.Catalog + "'");
            // The parentheses are needed because a call binds tighter than the member pointer
            // operator; list.known is picked first, then called on balance.
            if (!(balance.*list.known)(item.Kind)) fault(at, "kind is not in the balance");
            if (item.Cost.empty()) fault(at, "no price");
            // An offer may have several prices, and each needs one of the three codes and an
            // amount above 0.
            for (const auto& [code, amount] : item.Cost)
                if ((code != "AU" && code != "FD" && code != "SC") || amount <= 0) fault(at, "price " + code);
        }
    }
    const auto& bundles = models.ResourcesShopContent.VirtualBundles;
    if (bundles.empty()) fault("TestGameModel/ResourcesShop", "no bundles");
    // A bundle whose price is in the resource it gives is a fault, whatever the amounts.
    for (const ResourcesShopItemModel& bundle : bundles)
        if (bundle.Value.Count <= 0 || bundle.Cost.Count <= 0 || bundle.Value.Type == bundle.Cost.Type)
            fault("TestGameModel/ResourcesShop " + bundle.Id, "a bundle gives and costs a positive other resource");
    EXPECT_TRUE(faults.empty()) << "\n" << faults;
}

}  // namespace
}  // namespace brindlemark
