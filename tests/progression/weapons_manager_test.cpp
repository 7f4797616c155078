/*
 * Checks how a weapon upgrade is sent to the backend and how the answer is applied to the player
 * model. UpgradeWeapon puts a request on the fake backend; the test answers it by hand through
 * upgrades, and the manager then updates the level and totals and publishes its events. The sent
 * list keeps the order in which the events went out.
 */
#include "progression/weapons_manager.hpp"

#include "engine/core/log.hpp"
#include "tests/progression/manager_fixture.hpp"

#include <string>
#include <vector>

namespace brindlemark {
namespace {

class WeaponsManagerTest : public ManagerFixture {
protected:
    WeaponsManagerTest() {
        // Two weapons are owned and the tests upgrade the second, so a change applied to the wrong
        // entry would show.
        models.PlayerModel.Weapons = {{"long-bow", 1}, {"short-bow", 1}};
        models.PlayerModel.Properties.Gold = 100;
        manager.Inject(bus, models, &backend, balance);
        subscriptions.Subscribe<WeaponUpgradedEvent>([this](const WeaponUpgradedEvent& e) {
            upgraded.push_back(e);
            return true;
        });
        subscriptions.Subscribe<TutorialTriggerEvent>([this](const TutorialTriggerEvent& e) {
            triggers.push_back(e.Trigger);
            return true;
        });
    }
    int level(const std::string& kind) const {
        for (const WeaponPersistentModel& w : models.PlayerModel.Weapons)
            if (w.Kind == kind) return w.UpgradeLevel;
        return -1;
    }

    WeaponsManager manager;
    std::vector<WeaponUpgradedEvent> upgraded;
    std::vector<ETutorialTrigger> triggers;
};

TEST_F(WeaponsManagerTest, BackToBackUpgradesBothApplyAndTheLastLevelSaysSo) {
    // Both requests are out before either is answered. An answer raises the level the model has at
    // that moment, 1 to 2 and then 2 to 3; a level remembered at sending would give 2 twice.
    manager.UpgradeWeapon("short-bow");
    manager.UpgradeWeapon("short-bow");
    ASSERT_EQ(upgrades.size(), 2u);
    EXPECT_EQ(upgrades[0].Kind, "short-bow");
    EXPECT_EQ(upgrades[0].Catalog, "Weapon");

    // The answer carries the new totals of gold, food and scrolls, not amounts to subtract.
    upgrades[0].Answer(std::nullopt, UpgradeResult{90, 5, 6});
    EXPECT_EQ(level("short-bow"), 2);
    EXPECT_EQ(level("long-bow"), 1);
    const PlayerPropertiesModel& p = models.PlayerModel.Properties;
    EXPECT_EQ((std::vector<int>{p.Gold, p.Food, p.Scrolls}), (std::vector<int>{90, 5, 6}));
    EXPECT_EQ(sent, (std::vector<std::string>{"weapon-upgraded", "resources", "quest", "tutorial"}));
    EXPECT_EQ(quests.at(0).Kind, "levelup-weapon");
    EXPECT_EQ(resources.at(0).Gold, 90);

    upgrades[1].Answer(std::nullopt, UpgradeResult{70, 5, 6});
    EXPECT_EQ(level("short-bow"), 3);
    ASSERT_EQ(upgraded.size(), 2u);
    EXPECT_FALSE(upgraded[0].HasMaxLevel);
    EXPECT_TRUE(upgraded[1].HasMaxLevel);
    EXPECT_EQ(upgraded[1].NewModel.Kind, "short-bow");
    EXPECT_EQ(upgraded[1].NewPersistent.UpgradeLevel, 3);
    EXPECT_EQ(triggers,
              (std::vector<ETutorialTrigger>{ETutorialTrigger::UpgratedWeapon, ETutorialTrigger::UpgratedWeapon}));
}

TEST_F(WeaponsManagerTest, AnErrorOrAnAbsentAnswerStillMovesTheTutorialOn) {
    brindle::LogCapture log;
    manager.UpgradeWeapon("short-bow");
    // Neither an error nor an empty answer touches the level or the gold, yet the tutorial event
    // goes out both times, so a stage that waits for it can go on.
    upgrades[0].Answer(std::string("Error during Upgrade: not enough gold"), std::nullopt);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "not enough gold"));
    manager.UpgradeWeapon("short-bow");
    upgrades[1].Answer(std::nullopt, std::nullopt);

    EXPECT_EQ(sent, (std::vector<std::string>{"tutorial", "tutorial"}));
    EXPECT_EQ(level("short-bow"), 1);
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 100);
}

TEST_F(WeaponsManagerTest, AnUpgradeOfAWeaponNotOwnedKeepsTheLevelsAndTakesTheTotals) {
    brindle::LogCapture log;
    manager.UpgradeWeapon("mortar");
    // The totals are applied even though no owned weapon matches. With no entry to raise, the
    // weapon and quest events are left out.
    upgrades[0].Answer(std::nullopt, UpgradeResult{80, 1, 2});
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "mortar"));
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 80);
    EXPECT_EQ(sent, (std::vector<std::string>{"resources", "tutorial"}));
}

TEST_F(WeaponsManagerTest, WithoutABackendAnUpgradeIsDropped) {
    // The capture opens before Inject, so messages from both calls are seen. No tutorial event
    // follows here, unlike after an answer with an error.
    brindle::LogCapture log;
    WeaponsManager alone;
    alone.Inject(bus, models, nullptr, balance);
    alone.UpgradeWeapon("short-bow");
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "no backend client is bound"));
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Upgrade was not sent"));
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace brindlemark
