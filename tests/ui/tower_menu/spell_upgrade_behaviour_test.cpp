/*
 * Checks the window that compares a spell's present level with the next one and sells the upgrade.
 * Each test opens it for a record placed in the player model and reads the rows, where a changed
 * value carries its difference in coloured text and an unchanged one stands plain. The expected
 * numbers come from the game's own balance, except where a test loads a changed copy before
 * opening. A press goes through the backend's answer into the player model, and the same window is
 * then redrawn for the new level. The rule behind the upgrade mark is asked directly, without
 * going through the window.
 */
#include "ui/tower_menu/spell_upgrade_behaviour.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"
#include "ui/tower_menu/spell_info_behaviour.hpp"
#include "ui/tower_menu/tower_menu_spell_info_params.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brindlemark {
namespace {

// Builds the text of a row that improves, with the difference in green: 12 and 3 give 12 followed
// by (+3). Rows measured in seconds carry the unit inside the brackets as well, so the table
// further down spells them out.
std::string gain(const std::string& value, const std::string& difference) {
    return value + "<color=#4cff00ff> (+" + difference + ")</color>";
}

// Spells of the game's balance, all refilled in the same minutes at every level: "bombardment" (fire 3, 4, 5, 6, 7
// per second for 3 s, charges 2, 2, 3, 3, 4, 200 gold and 2 scrolls to level 2, 400 and 4 to level 3),
// "stunning" (holds 2, 2.5, 3, 3.5, 4 s), "coolness" (lasts the whole battle), "heal-heroes" (heals 40, 50, ...).
class SpellUpgradeBehaviourTest : public testing::WindowFixture {
protected:
    // Gold, scrolls and player level are high enough for the upgrades here, so a test that wants a
    // refusal lowers just one of them. The backend accepts every upgrade with the same totals,
    // whatever its price: 4000 gold and 40 scrolls are what the player has left, not what was
    // paid.
    SpellUpgradeBehaviourTest() {
        models.PlayerModel.Properties.Level = 6;
        models.PlayerModel.Properties.Gold = 5000;
        models.PlayerModel.Properties.Scrolls = 50;
        backend.OnUpgrade = [](const std::string&, const std::string&, auto answer) {
            answer(std::nullopt, UpgradeResult{4000, 0, 40});
        };
    }
    // Hides the fixture's open of the same name, which is why the call below names its class. The
    // record goes into the player model first, with no seconds left to wait, so window and model
    // start from the same state.
    SpellUpgradeBehaviour& open(const std::string& kind, int level, int count = 1) {
        const SpellPersistentModel record{kind, count, 0, level};
        models.PlayerModel.Spells.push_back(record);
        return WindowFixture::open<SpellUpgradeBehaviour>(
            SpellUpgradeBehaviour::KEY, TowerMenuSpellInfoParams(*balance.GetSpellModel(kind, level), record, true));
    }
};

// Level 2 to 3 raises the damage and the charges, 2 to 3, while the duration and the refill time
// stay the same and so show no difference. The price is that of the level to come.
TEST_F(SpellUpgradeBehaviourTest, TheNextLevelShowsItsGainsAndPrice) {
    SpellUpgradeBehaviour& w = open("bombardment", 2);
    EXPECT_EQ(textOf(w.Title), "Бомбардировка: уровень 3");
    EXPECT_EQ(textOf(w.Level), "Уровень 2");
    EXPECT_EQ(textOf(w.FirstTitle), "Урон огнём");
    EXPECT_EQ(w.FirstImage.Get()->SpriteKey, "Sprites/Ui/Effects/Fire");
    // 4 x 3 s now, 5 x 3 s next.
    EXPECT_EQ(textOf(w.FirstValue), gain("12", "3"));
    EXPECT_EQ(textOf(w.SecondValue), "3 с");
    EXPECT_EQ(textOf(w.ThirdValue), gain("2", "1"));
    EXPECT_EQ(textOf(w.FourthValue), "30 мин");
    EXPECT_EQ(textOf(w.GoldText), "400");
    EXPECT_EQ(textOf(w.ScrollsText), "4");
    EXPECT_TRUE(w.UprgadeButton.Get()->Enabled());
}

TEST_F(SpellUpgradeBehaviourTest, HoldsHealsAndTheEndlessColdShowTheirOwnRows) {
    struct Case {
        const char* kind;
        int level;
        const char* first;
        const char* second;
    };
    // A difference shows only where the next level changes the value: stunning goes from 2.5 to 3
    // s, while the cold stays at 3 on both levels tried and gets no brackets.
    const Case cases[] = {
        // A stun's second row is the spell's own duration, which stays 0.
        {"stunning", 2, "2.5 с<color=#4cff00ff> (+0.5 с)</color>", "0 с"},
        {"heal-heroes", 3, "60<color=#4cff00ff> (+15)</color>", "0 с"},
        // Roots and the ice trap hold for their effect's time, which is their second row too.
        {"roots", 1, "3 с<color=#4cff00ff> (+0.5 с)</color>", "3 с<color=#4cff00ff> (+0.5 с)</color>"},
        {"ice-trap", 1, "4 с<color=#4cff00ff> (+0.5 с)</color>", "4 с<color=#4cff00ff> (+0.5 с)</color>"},
        {"coolness", 1, "3", "∞"},
        {"coolness", 4, "3", "∞"},
    };
    for (const Case& c : cases) {
        // The level is part of the trace because the cold appears twice in the table.
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.level));
        SpellUpgradeBehaviour& w = open(c.kind, c.level);
        EXPECT_EQ(textOf(w.FirstValue), c.first);
        EXPECT_EQ(textOf(w.SecondValue), c.second);
        screens.PopBackstack();
        models.PlayerModel.Spells.clear();
    }
}

TEST_F(SpellUpgradeBehaviourTest, ALongerRechargeIsShownInRed) {
    // In the game's balance the refill time never changes with the level, so this case needs its
    // own data: a fresh copy is read, edited and loaded again before the window asks for its
    // model.
    BalanceData data = BalanceDataReader::FromResources(stage->Container.Resolve<brindle::TextResources>());
    for (auto& spell : data.SpellsCompact)
        if (spell["Kind"] == "roots") spell["ReplenishCooldown"] = {20, 25, 25, 30, 30};
    balance.Init(std::move(data));
    SpellUpgradeBehaviour& w = open("roots", 1);
    EXPECT_EQ(textOf(w.FourthValue), "20 мин<color=#ea0033> (+5 мин)</color>");
}

TEST_F(SpellUpgradeBehaviourTest, TooFewScrollsBlockTheButtonButNotTheUpgradeMark) {
    // One scroll short of the 4 that level 3 costs, with plenty of gold, so the two prices must be
    // coloured separately.
    models.PlayerModel.Properties.Scrolls = 3;
    SpellUpgradeBehaviour& w = open("bombardment", 2);
    EXPECT_EQ(w.ScrollsText.Get()->Tint, w.NotEnoughColor);
    EXPECT_EQ(w.GoldText.Get()->Tint, w.StandartColor);
    EXPECT_FALSE(w.UprgadeButton.Get()->Enabled());
    EXPECT_TRUE(enabled(w.RedFon));
    // The mark's rule says yes although the scrolls fall short: it does not look at that price.
    // Lowering the player's level below turns the answer to no.
    EXPECT_TRUE(SpellUpgradeBehaviour::UpgradePossible(balance, models, *balance.GetSpellModel("bombardment", 2),
                                                       models.PlayerModel.Spells[0]));
    models.PlayerModel.Properties.Level = 1;
    EXPECT_FALSE(SpellUpgradeBehaviour::UpgradePossible(balance, models, *balance.GetSpellModel("bombardment", 2),
                                                        models.PlayerModel.Spells[0]));
}

// Starts one level below the last, with all 3 charges of level 4, so that one press covers both
// the refresh and the end of the upgrades.
TEST_F(SpellUpgradeBehaviourTest, UpgradesRefreshInPlaceUpToTheLastLevel) {
    SpellUpgradeBehaviour& w = open("bombardment", 4, 3);
    press(w, "Panel/UprgadeButton");
    EXPECT_EQ(models.PlayerModel.Spells[0].UpgradeLevel, 5);
    // A full spell is full at the new level too.
    EXPECT_EQ(models.PlayerModel.Spells[0].Count, 4);
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 4000);
    EXPECT_EQ(textOf(w.Title), "Высший уровень");
    EXPECT_EQ(textOf(w.UpgradeText), "Высший уровень");
    // 7 x 3 s = 21, without a difference, since no level follows to compare with. For the same
    // reason the button, its backing and the level requirement are gone.
    EXPECT_EQ(textOf(w.FirstValue), "21");
    EXPECT_EQ(textOf(w.ThirdValue), "4");
    EXPECT_FALSE(w.UprgadeButton.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(enabled(w.RedFon));
    EXPECT_EQ(textOf(w.TowerLevelText), "");
    EXPECT_FALSE(SpellUpgradeBehaviour::UpgradePossible(balance, models, *balance.GetSpellModel("bombardment", 5),
                                                        models.PlayerModel.Spells[0]));
}

}  // namespace
}  // namespace brindlemark
