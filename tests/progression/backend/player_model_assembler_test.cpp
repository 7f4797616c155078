/*
 * Follows a player model from the backend's answer to its finished form. initializePlayer creates
 * floors and owned items from the readonly data and the balance, then applyAssignments places
 * defenders, weapons and spells, and applyPersistents brings in saved levels, health and charges.
 * The last two change the model in place and look up what the first one created, so it has to run
 * before them. Assemble goes from a parsed answer to the result in one call. Gaps in the data are
 * reported in the log, and a value of the wrong type throws.
 */
#include "progression/backend/player_model_assembler.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "foundation/balance/balance_service.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

using brindle::LogLevel;

// A balance of two castle levels (zones "Mortar", "Bow", then all four), an "archer" with 100 and 150 health at
// levels 1 and 2, a "short-bow" and a "roots" spell of at most 3 charges.
class PlayerModelAssemblerTest : public ::testing::Test {
protected:
    PlayerModelAssemblerTest() {
        BalanceData data;
        GlobalBalanceCoefficients& g = data.GlobalBalanceCoefficients;
        // With the multipliers at 1 the balance leaves the table numbers as they are, so an
        // expected health of 100 can be read straight from the JSON below.
        g.EnemySpeedMultipler = g.EnemyDamageMultipler = g.EnemyTowerDamageMultipler = g.EnemyCooldownMultipler =
            g.EnemyHealthMultipler = g.WeaponDamageMultipler = g.WeaponCooldownMultipler = g.DefenderHealthMultipler =
                g.SpellDamageMultipler = 1.0f;
        data.DefendersCompact = {
            Json::parse(R"({"UpgradeLevel":[1,2],"PlayerLevel":[1,1],"UpgradeCost":{"AU":[0,10]},"Kind":"archer",)"
                        R"("Health":{"Value":100,"MaxValue":[100,150]}})")};
        data.WeaponsCompact = {
            Json::parse(R"({"UpgradeLevel":[1,2],"PlayerLevel":[1,1],"UpgradeCost":{"AU":[0,10]},"Kind":"short-bow",)"
                        R"("Cooldown":2,"Damage":[5,7]})")};
        data.SpellsCompact = {Json::parse(
            R"({"UpgradeLevel":[1],"PlayerLevel":[1],"UpgradeCost":{"AU":[0]},"Kind":"roots","MaxCount":3})")};
        // Copied before Init, because data is moved into it and must not be read afterwards.
        data.DefendersCompactReference = data.DefendersCompact;
        data.WeaponsCompactReference = data.WeaponsCompact;
        data.SpellsCompactReference = data.SpellsCompact;
        // Neither list is in the order the floors are expected to have, and level 2 names "Bow"
        // twice, so its five entries stand for four floors.
        data.TowerLevelModel = {TowerLevelModel{.Zones = {"Mortar", "Bow"}},
                                TowerLevelModel{.Zones = {"Mortar", "Ballista", "Rifle", "Bow", "Bow"}}};
        balance.Init(std::move(data));
    }

    // The limits of 4 defenders and 2 spells are the ones the placement cases run into. The lists
    // of owned items stay empty until a case fills them.
    ReadonlyPlayerData player(int level) const {
        ReadonlyPlayerData data;
        data.Level = level;
        data.Health = 300;
        data.MaxHealth = 500;
        data.Gold = 70;
        data.MaxDefenders = 4;
        data.MaxSpells = 2;
        return data;
    }
    static void own(ReadonlyPlayerData& data, std::initializer_list<std::string> ids) {
        for (const std::string& id : ids) data.Defenders.push_back({"archer", id});
    }
    static std::vector<EZoneType> zones(const PlayerModel& model) {
        std::vector<EZoneType> types;
        for (const TowerZoneModel& floor : model.TowerZones) types.push_back(floor.ZoneType);
        return types;
    }
    static std::string nil() { return brindle::Guid::NilText(); }

    BalanceService balance;
    // Built before the constructor body has called Init on balance, and yet it works with the
    // tables loaded there. It therefore reads balance when it is called, and balance has to be
    // declared first and outlive it.
    PlayerModelAssembler assembler{balance};
};

TEST_F(PlayerModelAssemblerTest, FloorsStandBowRifleBallistaMortarWithEmptyCells) {
    ReadonlyPlayerData data = player(1);
    own(data, {"a"});
    data.Weapons = {"short-bow"};
    data.Spells = {"roots"};
    const PlayerModel model = assembler.initializePlayer(data);

    // The placement cases rely on this order: at castle level 1, index 0 is the Bow floor and
    // index 1 the Mortar floor.
    EXPECT_EQ(zones(model), (std::vector{EZoneType::Bow, EZoneType::Mortar}));
    for (const TowerZoneModel& floor : model.TowerZones) {
        EXPECT_EQ(floor.Level, 1);
        // An empty cell holds the nil id text and not an empty string, so code that looks for free
        // cells has to compare with that.
        EXPECT_EQ(floor.AssignedDefenders, std::vector<std::string>(4, nil()));
        EXPECT_TRUE(floor.AssignedWeapon().empty());
    }
    EXPECT_EQ(model.Properties.Health, InteractiveProperty<int>(300, 500));
    EXPECT_EQ(model.Properties.Gold, 70);
    ASSERT_EQ(model.Defenders.size(), 1u);
    EXPECT_EQ(model.Defenders[0].Id, "a");
    EXPECT_EQ(model.Defenders[0].Health, -1) << "not yet confirmed by saved state";
    // Stays 0 until a saved record is applied; the lowest level such a record gives is 1.
    EXPECT_EQ(model.Defenders[0].UpgradeLevel, 0);
    EXPECT_EQ(model.Spells.at(0).Count, -1);

    EXPECT_EQ(zones(assembler.initializePlayer(player(2))),
              (std::vector{EZoneType::Bow, EZoneType::Rifle, EZoneType::Ballista, EZoneType::Mortar}))
        << "a zone listed twice gives one floor";
}

TEST_F(PlayerModelAssemblerTest, ACastleLevelOutsideTheBalanceTakesTheNearestLevel) {
    struct Case {
        int level;
        size_t floors;
    };
    // Levels 0 and -3 fall back to level 1 with its 2 floors, and 9 falls back to level 2 with its
    // 4 floors.
    for (const Case c : {Case{0, 2}, Case{-3, 2}, Case{9, 4}}) {
        brindle::LogCapture log;
        EXPECT_EQ(assembler.initializePlayer(player(c.level)).TowerZones.size(), c.floors) << c.level;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "outside the 2 castle levels")) << c.level;
    }
    // With no castle levels at all there is no nearest one to take, so the model is left without
    // floors.
    BalanceService empty;
    empty.Init(BalanceData{});
    brindle::LogCapture log;
    EXPECT_TRUE(PlayerModelAssembler(empty).initializePlayer(player(1)).TowerZones.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no castle levels"));
}

TEST_F(PlayerModelAssemblerTest, DefendersArePlacedUpToTheLimitAndOnlyOnce) {
    ReadonlyPlayerData data = player(1);
    own(data, {"a", "b", "c", "d", "e", "f"});
    PlayerModel model = assembler.initializePlayer(data);
    PlayerAssignments saved;
    saved.Defenders[EZoneType::Mortar] = {{3, "a"}, {0, "b"}, {7, "f"}};
    saved.Defenders[EZoneType::Bow] = {{0, "c"}, {1, "b"}, {2, "d"}, {3, "e"}};
    saved.Defenders[EZoneType::Rifle] = {{0, "f"}};

    brindle::LogCapture log;
    PlayerModelAssembler::applyAssignments(model, saved);
    // Floors in key order, cells ascending: Mortar 0 "b", Mortar 3 "a", Bow 0 "c", Bow 1 "b" again, Bow 2 "d".
    EXPECT_EQ(model.TowerZones[1].AssignedDefenders, (std::vector<std::string>{"b", nil(), nil(), "a"}));
    // The limit of 4 is reached by "b", "a", "c" and "d". The second "b" does not count towards
    // it; if it did, "d" would have been the one refused.
    EXPECT_EQ(model.TowerZones[0].AssignedDefenders, (std::vector<std::string>{"c", nil(), "d", nil()}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Defender [b] is assigned to more than one cell"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Defender [archer] is not assigned because it exceeds MaxDefenders"));
    // The limit warning names the kind, which all six defenders share, so its text cannot tell
    // them apart. The count shows that it was written for one of them only.
    EXPECT_EQ(log.Count("exceeds MaxDefenders limit"), 1) << "only 'e' is over the limit";
    EXPECT_EQ(log.Count("[f]"), 0) << "cell 7 is never looked at, the Rifle floor is not there";
}

TEST_F(PlayerModelAssemblerTest, WeaponsAndSpellsGoWhereTheyAreOwnedAndAllowed) {
    ReadonlyPlayerData data = player(1);
    data.Weapons = {"short-bow"};
    data.Spells = {"roots"};
    PlayerModel model = assembler.initializePlayer(data);
    PlayerAssignments saved;
    saved.Weapons = {{EZoneType::Rifle, "short-bow"}, {EZoneType::Mortar, "cannon"}, {EZoneType::Bow, "short-bow"}};
    // The limit counts spells that were placed, not slot numbers. Slot 0 takes the first, "fire"
    // is not owned and uses up nothing, slot 2 takes the second, and slot 4 is then over MaxSpells
    // = 2. Unlike a defender, one spell may fill two slots.
    saved.Spells = {{0, "roots"}, {1, "fire"}, {2, "roots"}, {4, "roots"}};

    brindle::LogCapture log;
    PlayerModelAssembler::applyAssignments(model, saved);
    // The entry for the absent Rifle floor named the same weapon but did not claim it, so the Bow
    // floor still gets it.
    EXPECT_EQ(model.TowerZones[0].AssignedWeapon(), "short-bow");
    EXPECT_TRUE(model.TowerZones[0].VisibleAssignment);
    EXPECT_TRUE(model.TowerZones[1].AssignedWeapon().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Here is assigned weapon for unavailable floor [Rifle]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Assigned weapon [cannon] missing in player's inventory"));
    EXPECT_EQ(model.AssignedSpells, (OrderedMap<int, std::string>{{0, "roots"}, {2, "roots"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Assigned spell [fire] missing in player's inventory"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Spell [roots] is not assigned because it exceeds MaxSpells limit"));

    // Cleared so that lines from the first model cannot satisfy the check below.
    log.Clear();
    PlayerModel bare = assembler.initializePlayer(data);
    PlayerModelAssembler::applyAssignments(bare, std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "Assignments not found on server"));
    EXPECT_TRUE(bare.AssignedSpells.empty());
}

TEST_F(PlayerModelAssemblerTest, SavedStateIsCappedAndLevelsStartAtOne) {
    ReadonlyPlayerData data = player(1);
    own(data, {"a", "b", "c"});
    // Neither "dragon" nor the spell "fire" is in the balance. The dragon has a saved record and
    // "fire" has none, so they end in different log lines: one misses the balance, the other the
    // record.
    data.Defenders.push_back({"dragon", "d"});
    data.Weapons = {"short-bow"};
    data.Spells = {"roots", "fire"};
    PlayerModel model = assembler.initializePlayer(data);
    Persistents saved;
    const auto defender = [](std::string id, std::string kind, int health, int level) {
        DefenderPersistentModel r;
        r.Id = std::move(id);
        r.Kind = std::move(kind);
        r.Health = health;
        r.UpgradeLevel = level;
        r.Statistics.KillCount = 4;
        return r;
    };
    // Record "a" exceeds the level 1 maximum of 100. Record "b" has 120, which would fit under the
    // 150 of level 2 but not under level 1, to which its level 0 is raised. Record "c" has the
    // right id but another kind.
    saved.Defenders = {defender("a", "archer", 400, 1), defender("b", "archer", 120, 0), defender("c", "knight", 10, 1),
                       defender("d", "dragon", 10, 1)};
    saved.Weapons = {{"short-bow", 0}};
    saved.Spells = {{.Kind = "roots", .Count = 9, .ReplenishCooldownLeft = 50, .UpgradeLevel = 1}};

    brindle::LogCapture log;
    assembler.applyPersistents(model, saved);
    EXPECT_EQ(model.Defenders[0].Health, 100) << "capped at the maximum of level 1";
    EXPECT_EQ(model.Defenders[0].Statistics.KillCount, 4);
    EXPECT_EQ(model.Defenders[1].Health, 100) << "level 0 is read as level 1";
    EXPECT_EQ(model.Defenders[1].UpgradeLevel, 1);
    EXPECT_EQ(model.Defenders[2].Health, -1) << "a saved record of another kind is no counterpart";
    EXPECT_EQ(model.Defenders[2].UpgradeLevel, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Persistent for defender with id = c not found on server"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Balance for defender with id = d not found on server"));
    EXPECT_EQ(model.Weapons[0].UpgradeLevel, 1);
    EXPECT_EQ(model.Spells[0].Count, 3) << "capped at MaxCount";
    // The saved 50 is dropped: the count already stands at its maximum of 3, so no charge is left
    // to wait for.
    EXPECT_EQ(model.Spells[0].ReplenishCooldownLeft, 0);
    EXPECT_EQ(model.Spells[1].Count, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Persistent for spell with kind = fire not found on server"));
}

TEST_F(PlayerModelAssemblerTest, AnAnswerWithoutItsListsAssemblesEmpty) {
    brindle::LogCapture log;
    // Defenders is present but empty, while Weapons and Spells are missing. Only a missing list is
    // reported, and it is then treated as empty.
    const GetPlayerDataResult answer =
        PlayerModelAssembler::ReadAnswer(Json::parse(R"({"ReadonlyData": {"Level": 1, "Defenders": []}})"));
    const LoadPlayerModelResult result = assembler.Assemble(answer);
    EXPECT_EQ(result.PlayerModel.TowerZones.size(), 2u);
    EXPECT_TRUE(result.PlayerModel.Defenders.empty());
    for (const char* part : {"'DefendersPersistent'", "'WeaponsPersistent'", "'SpellsPersistent'",
                             "'ReadonlyData.Weapons'", "'ReadonlyData.Spells'"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, part)) << part;
    EXPECT_FALSE(log.Contains(LogLevel::Error, "'ReadonlyData.Defenders'"));
    // Unlike a missing list, a value of the wrong type ends the reading with an exception, so no
    // half-read answer reaches Assemble.
    EXPECT_THROW(PlayerModelAssembler::ReadAnswer(Json::parse(R"({"ReadonlyData": {"Level": "x"}})")), ModelJsonError);
}

}  // namespace
}  // namespace brindlemark
