/*
 * Checks the window that previews a defender's next level and buys it. The window combines the
 * balance, the player's gold and the castle level into texts, a price and a button that is either
 * usable or blocked. A press goes to the backend stub set up in the constructor, and its answer
 * updates the player's totals before the same window redraws for the new level. The helper that
 * opens the window adds a record to the player's list on each call, so a test that opens twice
 * clears the list in between.
 */
#include "ui/tower_menu/defender_upgrade_behaviour.hpp"

#include "engine/ui/image.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"
#include "ui/tower_menu/tower_menu_defender_info_params.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brindlemark {
namespace {

// Opening part of the coloured gain; a test appends the number and the closing tag, so health 130
// with a gain of 20 ends in " (+20)" inside the colour tag.
constexpr const char* GAIN = "<color=#4cff00ff> (+";

// "bowman" in the game's balance: health 100, 115, 130, 150, 175; bow damage +5 % to +25 %; levels 4 and 5 need
// castle levels 2 and 3; reaching level 4 costs 320 gold (and food, which the window does not show).
class DefenderUpgradeBehaviourTest : public testing::WindowFixture {
protected:
    DefenderUpgradeBehaviourTest() {
        backend.OnUpgrade = [this](const std::string&, const std::string&, auto answer) {
            // The backend pays the price and answers the player's totals.
            const PlayerPropertiesModel& p = models.PlayerModel.Properties;
            // Takes 1 gold instead of the real 320, so the totals reveal their source: 5000
            // becomes 4999 from the answer, where a local subtraction would give 4680.
            answer(std::nullopt, UpgradeResult{p.Gold - 1, p.Food, p.Scrolls});
        };
    }
    // The level must exist in the balance, since the lookup is dereferenced. Health stays at its
    // default, as the health line the tests read follows the level.
    DefenderUpgradeBehaviour& open(int level) {
        DefenderPersistentModel record;
        record.Kind = "bowman";
        record.UpgradeLevel = level;
        models.PlayerModel.Defenders.push_back(record);
        DefenderModel model = *balance.GetDefenderModel("bowman", level);
        record.ApplyToModel(model);
        return WindowFixture::open<DefenderUpgradeBehaviour>("TowerMenu\\UpgradeDefender",
                                                             TowerMenuDefenderInfoParams(model, record));
    }
    // Tells a blocked button from a usable one. It says nothing about visibility: a blocked button
    // stays on screen, while at the last level the whole object is switched off.
    bool buttonAcceptsPresses(const DefenderUpgradeBehaviour& w) const { return w.UprgadeButton.Get()->Enabled(); }
};

TEST_F(DefenderUpgradeBehaviourTest, TheNextLevelShowsItsGainsPriceAndTheCastleLevelItNeeds) {
    // Well above the price of 320, so the castle level is the sole reason for the block.
    models.PlayerModel.Properties.Gold = 1000;
    DefenderUpgradeBehaviour& w = open(3);
    EXPECT_EQ(textOf(w.Title), "Лучник: уровень 4");
    EXPECT_EQ(textOf(w.Level), "Уровень 3");
    EXPECT_EQ(textOf(w.UpgradeText), "Улучшить");
    // Level 4 has 150 health, and 150 - 130 = 20.
    EXPECT_EQ(textOf(w.HealthValue), std::string("130") + GAIN + "20)</color>");
    // Bow damage goes from 15 % to 20 %, a gain of 5 points.
    EXPECT_EQ(textOf(w.SecondValue), std::string("+15%") + GAIN + "5%)</color>");
    EXPECT_EQ(textOf(w.SecondTitle), "Урон лука");
    EXPECT_TRUE(enabled(w.SecondValue));
    EXPECT_FALSE(enabled(w.ThirdValue));
    EXPECT_FALSE(enabled(w.FourthValue));
    // Gold only: the scroll price hides.
    EXPECT_EQ(textOf(w.GoldText), "320");
    EXPECT_TRUE(shown(w.GoldLayout));
    EXPECT_FALSE(shown(w.ScrollsLayout));
    // Castle level 1 of the 2 needed: blocked, and the reason shows.
    EXPECT_EQ(textOf(w.TowerLevelText), "Нужен замок уровня 2");
    EXPECT_FALSE(buttonAcceptsPresses(w));
    EXPECT_TRUE(enabled(w.RedFon));
    EXPECT_FALSE(enabled(w.UpgradeButtonLight));
    EXPECT_FALSE(DefenderUpgradeBehaviour::UpgradePossible(balance, models, *balance.GetDefenderModel("bowman", 3),
                                                           models.PlayerModel.Defenders[0]));
}

// Castle level 2 is just enough for level 4 and 319 gold is one short. The button weighs both
// conditions, while UpgradePossible leaves gold out and still answers true.
TEST_F(DefenderUpgradeBehaviourTest, TooLittleGoldBlocksTheButtonButNotTheUpgradeMark) {
    models.PlayerModel.Properties.Level = 2;
    models.PlayerModel.Properties.Gold = 319;
    DefenderUpgradeBehaviour& poor = open(3);
    EXPECT_EQ(poor.GoldText.Get()->Tint, poor.NotEnoughColor);
    EXPECT_FALSE(buttonAcceptsPresses(poor));
    EXPECT_TRUE(DefenderUpgradeBehaviour::UpgradePossible(balance, models, *balance.GetDefenderModel("bowman", 3),
                                                          models.PlayerModel.Defenders[0]));
    screens.PopBackstack();
    models.PlayerModel.Properties.Gold = 320;
    // Drops the first window's record, so the list again holds just the defender being shown.
    models.PlayerModel.Defenders.clear();
    DefenderUpgradeBehaviour& paid = open(3);
    EXPECT_EQ(paid.GoldText.Get()->Tint, paid.StandartColor);
    EXPECT_TRUE(buttonAcceptsPresses(paid));
    EXPECT_FALSE(enabled(paid.RedFon));
    EXPECT_EQ(paid.UprgadeButton.Get()->GetGameObject().GetComponent<brindle::Image>()->SpriteKey,
              paid.UpgradeButtonActive);
}

TEST_F(DefenderUpgradeBehaviourTest, UpgradesThroughTheManagerRefreshInPlaceUpToTheLastLevel) {
    // Level 5 needs castle level 3, so both presses below can go through.
    models.PlayerModel.Properties.Level = 3;
    models.PlayerModel.Properties.Gold = 5000;
    DefenderUpgradeBehaviour& w = open(3);
    press(w, "Panel/UprgadeButton");
    // The backend's totals are the player's now, and the window shows the new level.
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 4999);
    // The stub's answer sets no level, so the rise from 3 to 4 is made on the player's side.
    EXPECT_EQ(models.PlayerModel.Defenders[0].UpgradeLevel, 4);
    EXPECT_EQ(textOf(w.Level), "Уровень 4");
    EXPECT_EQ(textOf(w.Title), "Лучник: уровень 5");
    EXPECT_EQ(textOf(w.HealthValue), std::string("150") + GAIN + "25)</color>");

    press(w, "Panel/UprgadeButton");
    EXPECT_EQ(models.PlayerModel.Defenders[0].UpgradeLevel, 5);
    EXPECT_EQ(textOf(w.Title), "Высший уровень");
    EXPECT_EQ(textOf(w.UpgradeText), "Высший уровень");
    // With no next level the value stands alone, without a gain behind it.
    EXPECT_EQ(textOf(w.HealthValue), "175");
    EXPECT_EQ(textOf(w.SecondValue), "+25%");
    EXPECT_FALSE(w.UprgadeButton.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(enabled(w.RedFon));
    EXPECT_EQ(textOf(w.TowerLevelText), "");
    EXPECT_FALSE(DefenderUpgradeBehaviour::UpgradePossible(balance, models, *balance.GetDefenderModel("bowman", 5),
                                                           models.PlayerModel.Defenders[0]));
}

}  // namespace
}  // namespace brindlemark
