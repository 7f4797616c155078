/*
 * Checks the rules that BalanceService applies on top of the parsed tables: global multipliers,
 * rounding, lower limits and the choice of an entry by level. serviceWith() builds a small data
 * set, hands it to Init and returns a ready service; before Init a lookup finds nothing. Weapons,
 * defenders and spells come from compact tables, whereas the enemy is stored at level 1 and its
 * other levels are computed with coefficient rows. The last test covers the step before, in which
 * BalanceDataReader turns raw texts into BalanceData and drops what it can't read.
 */
#include "foundation/balance/balance_service.hpp"

#include "engine/core/log.hpp"
#include "foundation/balance/balance_data_reader.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

using brindle::LogCapture;
using brindle::LogLevel;

// Neutral multipliers, so that a test changes one and sees its effect alone. Rounding still
// applies at 1: the cooldown 2.5 of w25 becomes 2.
GlobalBalanceCoefficients ones() {
    GlobalBalanceCoefficients g;
    g.EnemySpeedMultipler = g.EnemyDamageMultipler = g.EnemyTowerDamageMultipler = g.EnemyCooldownMultipler =
        g.EnemyHealthMultipler = g.WeaponDamageMultipler = g.WeaponCooldownMultipler = g.DefenderHealthMultipler =
            g.SpellDamageMultipler = 1.0f;
    return g;
}

// The members are put right after the fixed part, so they have to include Kind and start without a
// comma.
Json compact(const std::string& members) {
    return Json::parse(R"({"UpgradeLevel":[1],"PlayerLevel":[1],"UpgradeCost":{},)" + members + "}");
}

// The base of the enemy tests. Race and type are left at their defaults, which the lookups find as
// Human and Melee.
EnemyModel swordsman() {
    EnemyModel enemy;
    enemy.Kind = "swordsman";
    enemy.Level = 1;
    enemy.Speed = 40.0f;
    enemy.Health = InteractiveProperty<int>(100, 100);
    WeaponModel sword;
    sword.Damage = 10;
    sword.TowerDamage = 6;
    sword.Cooldown = 1.5f;
    enemy.Weapon = sword;
    return enemy;
}

BalanceService serviceWith(const GlobalBalanceCoefficients& g, std::vector<BalanceCoefficient> rows = {}) {
    BalanceData data;
    data.GlobalBalanceCoefficients = g;
    data.BalanceCoefficients = std::move(rows);
    data.EnemyModelCollection = {swordsman()};
    data.WeaponsCompact = {compact(R"("Kind":"w25","Cooldown":2.5,"Damage":5)"),
                           compact(R"("Kind":"w35","Cooldown":3.5,"Damage":3)"),
                           compact(R"("Kind":"w14","Cooldown":1.4,"Damage":1)")};
    data.DefendersCompact = {compact(R"("Kind":"tiny","Health":{"Value":1,"MaxValue":1})"),
                             compact(R"("Kind":"big","Health":{"Value":3,"MaxValue":200})"),
                             compact(R"("Kind":"seven","Health":{"Value":7,"MaxValue":7})")};
    data.SpellsCompact = {compact(R"("Kind":"roots","Damage":2.5,"Impact":{"Value":0.2})")};
    // Each reference repeats its own table, so no kind is excluded as unknown.
    data.WeaponsCompactReference = data.WeaponsCompact;
    data.DefendersCompactReference = data.DefendersCompact;
    data.SpellsCompactReference = data.SpellsCompact;
    // Five entries make castle levels 0 to 4.
    data.TowerLevelModel.resize(5);
    data.QuestsData = {{"win-battles", 1, 3, {{"AU", 50}}}, {"win-battles", 2, 5, {{"AU", 90}}}};
    BalanceService service;
    service.Init(std::move(data));
    return service;
}

TEST(BalanceServiceTest, WeaponDamageAndCooldownRoundHalfToEven) {
    struct Case {
        const char* kind;
        float damageMultiplier;
        int damage;
        float cooldown;
    };
    // Halves go to the even neighbour: cooldown 2.5 gives 2 and 3.5 gives 4. Weapon damage has no
    // lower limit of one, so 1 x 0.5 may end at 0.
    const Case cases[] = {
        {"w25", 1.0f, 5, 2.0f}, {"w35", 1.0f, 3, 4.0f}, {"w14", 1.0f, 1, 1.0f}, {"w25", 1.5f, 8, 2.0f},  // 7.5 -> 8
        {"w35", 1.5f, 4, 4.0f},                                                                          // 4.5 -> 4
        {"w14", 0.5f, 0, 1.0f},                                                                          // 0.5 -> 0
    };
    for (const Case& c : cases) {
        auto g = ones();
        g.WeaponDamageMultipler = c.damageMultiplier;
        const auto weapon = serviceWith(g).GetWeaponModel(c.kind, 1);
        ASSERT_TRUE(weapon);
        EXPECT_EQ(weapon->Damage, c.damage) << c.kind << " x" << c.damageMultiplier;
        EXPECT_EQ(weapon->Cooldown, c.cooldown) << c.kind;
    }
    auto g = ones();
    g.WeaponCooldownMultipler = 0.5f;
    EXPECT_EQ(serviceWith(g).GetWeaponModel("w25", 1)->Cooldown, 1.0f);  // 1.25 -> 1
}

TEST(BalanceServiceTest, DefenderHealthIsScaledAndFull) {
    struct Case {
        const char* kind;
        float multiplier;
        int health;
    };
    // MaxValue is what gets scaled, and Value is then set to the result: big has Value 3 but comes
    // out full at 200 x 1.25 = 250. 200 x 0.0625 = 12.5 goes to 12 and 7 x 0.5 = 3.5 to 4, while 1
    // x 0.1 would round to 0 and is raised to 1.
    const Case cases[] = {{"tiny", 0.1f, 1}, {"big", 1.25f, 250}, {"big", 0.0625f, 12}, {"seven", 0.5f, 4}};
    for (const Case& c : cases) {
        auto g = ones();
        g.DefenderHealthMultipler = c.multiplier;
        const auto defender = serviceWith(g).GetDefenderModel(c.kind, 0);
        ASSERT_TRUE(defender);
        EXPECT_EQ(defender->Health, InteractiveProperty<int>(c.health, c.health)) << c.kind << " x" << c.multiplier;
    }
}

TEST(BalanceServiceTest, SpellDamageAndImpactValueAtLeastOne) {
    auto g = ones();
    auto spell = serviceWith(g).GetSpellModel("roots", 1);
    ASSERT_TRUE(spell);
    EXPECT_EQ(spell->Damage, 2.0f);        // 2.5 -> 2
    EXPECT_EQ(spell->Impact.Value, 1.0f);  // 0.2 -> 0 -> at least 1
    // Rounding comes after the multiplier; the other way round, 2.5 would first become 2 and then
    // give 6.
    g.SpellDamageMultipler = 3.0f;
    spell = serviceWith(g).GetSpellModel("roots", 1);
    EXPECT_EQ(spell->Damage, 8.0f);  // 7.5 -> 8
    EXPECT_EQ(spell->Impact.Value, 1.0f);
}

TEST(BalanceServiceTest, EnemyLevelsFromCoefficientRows) {
    // Entry 0 belongs to level 1. The health factor is used as it stands, 100 x 1.5 = 150; rounded
    // first like the two damage factors, it would give 200.
    const std::vector<BalanceCoefficient> rows = {
        {"EnemyHealth", {1.0f, 1.5f, 2.0f}},
        {"EnemyDamage", {1.0f, 1.5f, 2.5f}},
        {"EnemyTowerDamage", {1.0f, 0.5f, 3.5f}},
    };
    struct Case {
        int level;
        int health;
        int damage;
        int towerDamage;
    };
    // A factor is rounded before it multiplies: 1.5 and 2.5 both double, 0.5 gives 0, 3.5 gives 4.
    const Case cases[] = {{1, 100, 10, 6}, {2, 150, 20, 0}, {3, 200, 20, 24}};
    for (const Case& c : cases) {
        const auto enemy =
            serviceWith(ones(), rows).GetEnemyModel({EEnemyRace::Human, EEnemyType::Melee, "swordsman", c.level});
        ASSERT_TRUE(enemy) << c.level;
        EXPECT_EQ(enemy->Health, InteractiveProperty<int>(c.health, c.health)) << c.level;
        EXPECT_EQ(enemy->Weapon->Damage, c.damage) << c.level;
        EXPECT_EQ(enemy->Weapon->TowerDamage, c.towerDamage) << c.level;
    }

    auto g = ones();
    // Comes on top of the row: 100 x 1.5 x 0.005 = 0.75.
    g.EnemyHealthMultipler = 0.005f;
    g.EnemyDamageMultipler = 0.25f;       // 20 x 0.25 = 5
    g.EnemyTowerDamageMultipler = 0.75f;  // 0 stays 0
    g.EnemyCooldownMultipler = 0.3f;
    g.EnemySpeedMultipler = 1.5f;
    const auto enemy = serviceWith(g, rows).GetEnemyModel({EEnemyRace::Human, EEnemyType::Melee, "swordsman", 2});
    ASSERT_TRUE(enemy);
    EXPECT_EQ(enemy->Health.MaxValue, 1);  // 0.75 -> 1, and never below 1
    EXPECT_EQ(enemy->Weapon->Damage, 5);
    EXPECT_EQ(enemy->Weapon->TowerDamage, 0);
    // GetWeaponModel rounds a cooldown, but an enemy's weapon keeps its 0.45, which rounding would
    // turn into 0.
    EXPECT_EQ(enemy->Weapon->Cooldown, 1.5f * 0.3f);  // not rounded
    EXPECT_EQ(enemy->Speed, 60.0f);
}

TEST(BalanceServiceTest, EnemyLevelOutsideTheRowsUsesTheNearestEntry) {
    const std::vector<BalanceCoefficient> rows = {
        {"EnemyHealth", {1.0f, 3.0f}}, {"EnemyDamage", {1.0f, 2.0f}}, {"EnemyTowerDamage", {1.0f, 2.0f}}};
    // 5 is past the two entries and takes the last, 100 x 3; 0 lies before them and takes the
    // first, 100 x 1. Both still give an enemy, with a warning.
    for (int level : {5, 0}) {
        LogCapture log;
        const auto enemy =
            serviceWith(ones(), rows).GetEnemyModel({EEnemyRace::Human, EEnemyType::Melee, "swordsman", level});
        ASSERT_TRUE(enemy);
        EXPECT_EQ(enemy->Health.MaxValue, level == 5 ? 300 : 100);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no entry for enemy level " + std::to_string(level)));
    }
    LogCapture log;
    // With no rows the factor is 1, so a level 2 enemy has the level 1 health, and the missing row
    // is logged as an error.
    const auto noRows = serviceWith(ones()).GetEnemyModel({EEnemyRace::Human, EEnemyType::Melee, "swordsman", 2});
    ASSERT_TRUE(noRows);
    EXPECT_EQ(noRows->Health.MaxValue, 100);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no coefficient row EnemyHealth"));
}

TEST(BalanceServiceTest, MissedEnemy) {
    const auto service = serviceWith(ones());
    LogCapture log;
    // The type is what fails to match, since the stored swordsman is found as Melee; a level
    // without its own entry would still be served.
    EXPECT_FALSE(service.GetEnemyModel({EEnemyRace::Human, EEnemyType::Ranged, "swordsman", 3}));
    EXPECT_TRUE(log.Contains(LogLevel::Debug,
                             "Warning: missed enemy with race [Human] type [Ranged] kind [swordsman] level [3]"));
}

TEST(BalanceServiceTest, EnemyHealthByCastleLevel) {
    auto g = ones();
    g.EnemyHealthPercents = {100, 100, 90, 80, 0};
    const auto service = serviceWith(g);
    struct Case {
        int level;
        int maxHealth;
        int expected;
    };
    // The level is the index into the percentages: level 3 takes 80 % of 200. Level 2 gives 15 x
    // 0.9 = 13.5, which comes out as 13. Levels 5 and -1 have no entry and leave the health as it
    // is, and 0 % still leaves 1.
    const Case cases[] = {{3, 200, 160}, {2, 15, 13}, {5, 200, 200}, {-1, 200, 200}, {4, 200, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(service.GetEnemyMaxHealthByTowerLevel(c.level, c.maxHealth), c.expected) << c.level;
    }
}

TEST(BalanceServiceTest, CastleLevelsAndQuests) {
    const auto service = serviceWith(ones());
    EXPECT_EQ(service.CheckoutMaxTowerLevel(), 4);
    EXPECT_TRUE(service.GetTowerLevelModel(4));
    LogCapture log;
    EXPECT_FALSE(service.GetTowerLevelModel(5));
    EXPECT_FALSE(service.GetTowerLevelModel(-1));
    EXPECT_EQ(log.Count("no castle level entry"), 2);
    // Emptied so that the last check covers the quest lookups alone: a missing quest is silent,
    // unlike a missing castle level.
    log.Clear();
    EXPECT_EQ(service.GetQuestModel("win-battles", 2)->Amount, 5);
    EXPECT_FALSE(service.GetQuestModel("win-battles", 3));
    EXPECT_FALSE(service.GetQuestModel("heal-heroes", 1));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(BalanceServiceTest, InitAndLookupsBeforeIt) {
    BalanceService service;
    LogCapture log;
    EXPECT_FALSE(service.GetWeaponModel("w25", 1));
    EXPECT_FALSE(service.HasDefender("tiny"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetWeaponModel before Init"));
    log.Clear();
    service = serviceWith(ones());
    // Init takes its data by move, so the service's own data is copied before it is handed back
    // for a second Init.
    BalanceData data = service.Data();
    service.Init(std::move(data));
    // The text ends in "0.", so the check passes only while the printed time is below 1.
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "BalanceService initialized in 0."));
    EXPECT_TRUE(service.HasWeapon("w25"));
    EXPECT_EQ(service.GetWeaponMaxUpgradeLevel("w25"), 1);
    EXPECT_FALSE(service.HasSpell("w25"));
}

TEST(BalanceDataReaderTest, BadRecordsAreSkippedAndNamed) {
    LogCapture log;
    OrderedMap<std::string, std::string> titleData;
    // Messages number the records from 0. Records 1 and 3 are dropped, so pikeman, record 2 in the
    // text, ends at index 1 of the collection.
    titleData.Set("Enemy", R"([{"Kind":"swordsman","Level":1,"AttackSectors":[true,true,false,false,false,false]},
        {"Kind":"archer","Weapon":{"Cooldown":"fast"}},
        {"Kind":"pikeman","Level":1,"AttackSectors":[true,false,false,false,false,false]},
        {"Kind":"slinger","Level":1,"AttackSectors":[true,true,true]}])");
    // The bare 5 costs one record, while a table whose text doesn't parse, as the next one, is
    // lost as a whole.
    titleData.Set("TowerUpgrade", "[{\"Health\":1000}, 5]");
    titleData.Set("Coefficients", "{not json");
    titleData.Set("ProjectVersion", "1");
    // 1e999 is beyond the range of a double, so the text is refused as JSON and the table with it.
    // The number starts at column 28.
    titleData.Set("QuestsData", R"([{"Kind": "kill", "Count": 1e999}])");
    const BalanceData data = BalanceDataReader::FromTitleData(titleData);
    ASSERT_EQ(data.EnemyModelCollection.size(), 2u);
    EXPECT_EQ(data.EnemyModelCollection[1].Kind, "pikeman");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Balance: Enemy record 1 (archer) skipped: Weapon.Cooldown: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Balance: Enemy record 3 (slinger) skipped: AttackSectors: 3 entries for 6 sectors"));
    EXPECT_EQ(data.TowerLevelModel.size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Balance: TowerUpgrade record 1 skipped"));
    EXPECT_TRUE(data.BalanceCoefficients.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Balance: table Coefficients is not readable"));
    EXPECT_TRUE(data.QuestsData.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Balance: table QuestsData is not readable: not valid JSON: line 1, column 28: number"));
    EXPECT_EQ(data.ProjectVersion, 1);
    // Absent, not empty: without a reference the parser keeps the kinds it is given, while an
    // empty one would know none of them.
    EXPECT_FALSE(data.DefendersCompactReference.has_value());

    titleData.Set("ProjectVersion", "v2");
    // A version that isn't a number reads as -1.
    EXPECT_EQ(BalanceDataReader::FromTitleData(titleData).ProjectVersion, -1);
}

}  // namespace
}  // namespace brindlemark
