/*
 * Looks up defenders, weapons, spells and the castle upgrade through GameModelService, which joins
 * what the player owns with what the balance defines. The fixture loads a small balance first and
 * then fills the player model with records that point into it by kind and level. A lookup finds
 * the owned record, takes the figures for its level from the balance and returns a new object, or
 * an empty result if either half is absent.
 */
#include "foundation/services/game_model_service.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

using brindle::LogCapture;
using brindle::LogLevel;

// Wraps the given members in the fields that the compact records share, for upgrade levels 1 to 2.
// The shared part ends in a comma, so `members` must be non-empty and must not begin with one, or
// the parse fails.
Json compact(const std::string& members) {
    return Json::parse(R"({"UpgradeLevel":[1,2],"PlayerLevel":[1,1],"UpgradeCost":{"AU":[0,10]},)" + members + "}");
}

TowerLevelModel levelCosting(std::vector<Cost> cost) {
    TowerLevelModel level;
    level.Cost = std::move(cost);
    return level;
}

class GameModelServiceTest : public ::testing::Test {
protected:
    GameModelServiceTest() : models(balance) {
        BalanceData data;
        GlobalBalanceCoefficients& g = data.GlobalBalanceCoefficients;
        // With every multiplier at 1 the figures come out as written in the records: 120 health
        // and 7 damage at level 2.
        g.EnemySpeedMultipler = g.EnemyDamageMultipler = g.EnemyTowerDamageMultipler = g.EnemyCooldownMultipler =
            g.EnemyHealthMultipler = g.WeaponDamageMultipler = g.WeaponCooldownMultipler = g.DefenderHealthMultipler =
                g.SpellDamageMultipler = 1.0f;
        data.DefendersCompact = {compact(R"("Kind":"archer","Health":{"Value":80,"MaxValue":[80,120]})")};
        data.WeaponsCompact = {compact(R"("Kind":"short-bow","Cooldown":2,"Damage":[5,7])")};
        data.SpellsCompact = {compact(R"("Kind":"roots","Damage":1)")};
        // Entry k is castle level k + 1; the last entry is never reached, so level 3 is the top.
        data.TowerLevelModel = {levelCosting({}), levelCosting({{"AU", 100}, {"FD", 999}, {"SC", 2}}),
                                levelCosting({{"AU", 300}}), levelCosting({})};
        // `data` is moved from here, and `g` refers into it, so neither may be read after this
        // call.
        balance.Init(std::move(data));

        PlayerModel& player = models.PlayerModel;
        player.Properties.Level = 1;
        player.Defenders.resize(2);
        player.Defenders[0].Id = "5f0c7b3e-2a41-4c89-9d2e-7b1f6a3c8e01";
        player.Defenders[0].Kind = "archer";
        player.Defenders[0].UpgradeLevel = 2;
        // The saved health lies above the level 2 maximum of 120, which makes the cap visible.
        player.Defenders[0].Health = 500;
        player.Defenders[1].Id = "0b8e3f1c-7d22-4e6a-8c44-2f9a1b6d3e70";
        // Owned by the player but absent from the balance. This separates an unknown kind from an
        // unknown id, two failures that GetDefender logs differently.
        player.Defenders[1].Kind = "dragon";
        player.Defenders[1].UpgradeLevel = 1;
        player.Weapons = {{"short-bow", 2}};
        player.Spells.resize(1);
        player.Spells[0].Kind = "roots";
        player.Spells[0].UpgradeLevel = 1;
    }

    // Must stay ahead of `models`, whose constructor takes it; members are built in the order of
    // declaration.
    BalanceService balance;
    GameModelService models;
};

TEST_F(GameModelServiceTest, DefenderComesAtItsLevelWithSavedIdAndHealthCappedAtTheMaximum) {
    // The id leads to the saved record, its kind and level 2 to a maximum of 120, and the saved
    // 500 is then cut down to that.
    const auto archer = models.GetDefender("5f0c7b3e-2a41-4c89-9d2e-7b1f6a3c8e01");
    ASSERT_TRUE(archer);
    EXPECT_EQ(archer->Id, "5f0c7b3e-2a41-4c89-9d2e-7b1f6a3c8e01");
    EXPECT_EQ(archer->Health.MaxValue, 120);
    EXPECT_EQ(archer->Health.Value, 120);
}

TEST_F(GameModelServiceTest, EmptyCellsAreSilentUnknownIdsAndKindsAreLogged) {
    LogCapture log;
    // The nil id stands for an empty cell. This check comes first because the lookups after it
    // write to the same log.
    EXPECT_FALSE(models.GetDefender(brindle::Guid::NilText()));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(models.GetDefender("not-owned"));
    EXPECT_EQ(log.Count("Warning: Trying to get defender with unexisting id = not-owned"), 1);
    EXPECT_FALSE(models.GetDefender("0b8e3f1c-7d22-4e6a-8c44-2f9a1b6d3e70")) << "a kind the balance lacks";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "dragon"));
    EXPECT_FALSE(models.GetWeapon("long-bow"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to get weapon with unexisting kind = long-bow"));
    EXPECT_FALSE(models.GetSpell("coolness"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to get spell with unexisting kind = coolness"));
}

TEST_F(GameModelServiceTest, LookupsAreFreshCopies) {
    auto bow = models.GetWeapon("short-bow");
    ASSERT_TRUE(bow);
    EXPECT_EQ(bow->Damage, 7);
    // Spoiling the returned object must not reach the service: the next call has to give 7 again.
    bow->Damage = 0;
    EXPECT_EQ(models.GetWeapon("short-bow")->Damage, 7);
    EXPECT_TRUE(models.GetSpell("roots"));
}

TEST_F(GameModelServiceTest, CastleUpgradeNeedsGoldAndScrollsOnlyAndStopsAtTheLastLevel) {
    struct Case {
        int level, gold, scrolls;
        bool available;
    };
    // The price is that of the next level. From level 1 it is 100 AU and 2 SC, so 99 gold or 1
    // scroll is too little, while the 999 FD plays no part. From level 2 it is 300 AU without SC,
    // so 0 scrolls will do. At level 3 no amount helps.
    const Case cases[] = {
        {1, 100, 2, true},  // food is never checked
        {1, 99, 2, false},  {1, 100, 1, false},   {2, 300, 0, true},
        {2, 299, 0, false}, {3, 9999, 99, false},  // the top level
    };
    for (const Case& c : cases) {
        models.PlayerModel.Properties.Level = c.level;
        models.PlayerModel.Properties.Gold = c.gold;
        models.PlayerModel.Properties.Scrolls = c.scrolls;
        EXPECT_EQ(models.TowerUpgradeAvailable(), c.available) << c.level << " " << c.gold << " " << c.scrolls;
    }
}

}  // namespace
}  // namespace brindlemark
