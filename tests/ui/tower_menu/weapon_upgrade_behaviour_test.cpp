/*
 * Opens the weapon upgrade window for an owned weapon and checks the gains it promises, the price
 * and the state after a successful upgrade. The fixture makes the player rich enough and has the
 * backend accept at once with fixed balances. The texts compare the current level with the next
 * one, so the expected strings follow from neighbouring levels in the balance.
 */
#include "ui/tower_menu/weapon_upgrade_behaviour.hpp"

#include "engine/ui/image.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"
#include "ui/tower_menu/tower_menu_weapon_info_params.hpp"

#include <gtest/gtest.h>

#include <string>

namespace brindlemark {
namespace {

constexpr const char* GAIN = "<color=#4cff00ff> (+";
// Builds the text of a stat that grows: the current value, then the coloured difference in
// brackets. gain("18", "4") reads as 18 (+4), with the bracketed part inside the colour tag.
std::string gain(const std::string& value, const std::string& difference) {
    return value + GAIN + difference + ")</color>";
}

// Weapons of the game's balance: "bow-1" (damage 12, 15, 18, 22, 27, no effect), "bow-2" (fire 2 per second for
// 3 s, chance 10 %, 12 %, ...), "rifle-2" (penetration II with a stun impact as well).
class WeaponUpgradeBehaviourTest : public testing::WindowFixture {
protected:
    // The backend answers inside the call with the balances after the upgrade, 123 gold and 4
    // scrolls. They are not worked out from 5000 and 50, so finding them in the player model shows
    // that the answer was used.
    WeaponUpgradeBehaviourTest() {
        models.PlayerModel.Properties.Level = 6;
        models.PlayerModel.Properties.Gold = 5000;
        models.PlayerModel.Properties.Scrolls = 50;
        backend.OnUpgrade = [this](const std::string&, const std::string&, auto answer) {
            answer(std::nullopt, UpgradeResult{123, 0, 4});
        };
    }
    // Hides the base class's template of the same name, which is why the call below is qualified.
    // The weapon joins the player's list first, since a successful upgrade changes the record
    // there.
    WeaponUpgradeBehaviour& open(const std::string& kind, int level) {
        models.PlayerModel.Weapons.push_back({kind, level});
        return WindowFixture::open<WeaponUpgradeBehaviour>(
            "TowerMenu\\UpgradeWeapon",
            TowerMenuWeaponInfoParams(*balance.GetWeaponModel(kind, level), WeaponPersistentModel{kind, level}));
    }
};

// From level 3 to 4 damage goes from 18 to 22, so the gain is 4. Accuracy does not change and is
// shown without a gain.
TEST_F(WeaponUpgradeBehaviourTest, DamageAndAccuracyShowTheirGainsAndAWeaponWithoutEffectHidesTheEffectRows) {
    WeaponUpgradeBehaviour& w = open("bow-1", 3);
    EXPECT_EQ(textOf(w.Title), "Короткий лук: уровень 4");
    EXPECT_EQ(textOf(w.DamageValue), gain("18", "4"));
    EXPECT_EQ(textOf(w.AccuracyValue), "80%");
    EXPECT_FALSE(enabled(w.ImpactValueValue));
    EXPECT_FALSE(enabled(w.ImpactChanceBg));
    // Reaching level 4 costs 400 gold and 2 scrolls.
    EXPECT_EQ(textOf(w.GoldText), "400");
    EXPECT_EQ(textOf(w.ScrollsText), "2");
    EXPECT_TRUE(shown(w.ScrollsLayout));
}

// The total of 2 per second over 3 s is 6 and does not grow at level 2, so it stands alone; the
// chance goes from 10% to 12% and shows its gain.
TEST_F(WeaponUpgradeBehaviourTest, AnElementalEffectShowsItsTotalDamageAndChance) {
    WeaponUpgradeBehaviour& w = open("bow-2", 1);
    EXPECT_TRUE(enabled(w.ImpactValueValue));
    EXPECT_EQ(textOf(w.ImpactValueTitle), "Урон огнём");
    EXPECT_EQ(textOf(w.ImpactValueValue), "6");
    EXPECT_EQ(textOf(w.ImpactChanceValue), gain("10%", "2%"));
    EXPECT_EQ(w.ImpactValueImage.Get()->SpriteKey, w.WeaponEffectFire);
}

// Level 5 is the last one. After the press the window stays readable, swaps its title for the
// highest-level text and hides the upgrade button.
TEST_F(WeaponUpgradeBehaviourTest, PenetrationGoesBeforeAnImpactAndUpgradesEndAtTheLastLevel) {
    WeaponUpgradeBehaviour& w = open("rifle-2", 4);
    EXPECT_EQ(textOf(w.ImpactValueTitle), "Пробивание брони");
    EXPECT_EQ(textOf(w.ImpactValueValue), "II");
    EXPECT_EQ(textOf(w.ImpactChanceValue), "30%");
    EXPECT_EQ(w.ImpactValueImage.Get()->SpriteKey, w.WeaponEffectPenetration);

    press(w, "Panel/UprgadeButton");
    EXPECT_EQ(models.PlayerModel.Weapons[0].UpgradeLevel, 5);
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 123);
    EXPECT_EQ(models.PlayerModel.Properties.Scrolls, 4);
    EXPECT_EQ(textOf(w.Level), "Уровень 5");
    EXPECT_EQ(textOf(w.Title), "Высший уровень");
    EXPECT_EQ(textOf(w.DamageValue), "65");
    EXPECT_FALSE(w.UprgadeButton.Get()->GetGameObject().ActiveSelf());
    // The record passed here is the player's own, already raised to 5 by the press, so the model
    // and the record describe the same level.
    EXPECT_FALSE(WeaponUpgradeBehaviour::UpgradePossible(balance, models, *balance.GetWeaponModel("rifle-2", 5),
                                                         models.PlayerModel.Weapons[0]));
}

}  // namespace
}  // namespace brindlemark
