/*
 * Runs the start-up chain from StartLogin to its single "Loaded" message and checks it mostly
 * through the harness's journal. Answers come back inside the call unless a test holds them, so a
 * whole chain usually finishes before StartLogin returns. Holding an operation freezes the chain
 * at that point and exposes its intermediate state. The cases cover order, failure at each step,
 * restarting, the fresh-player reset and the gold held back for the tutorial.
 */
#include "progression/startup_manager.hpp"

#include "engine/core/log.hpp"
#include "tests/progression/startup_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

using brindle::LogLevel;
using Journal = std::vector<std::string>;

// The harness is a base class, so it is built before `manager` and destroyed after it, as the raw
// pointers from services() require.
class StartupManagerTest : public ::testing::Test, protected testing::StartupHarness {
protected:
    StartupManagerTest() { manager.Inject(services()); }

    StartupManager manager;
};

TEST_F(StartupManagerTest, TheChainInstallsThePlayerInOrderAndCompletesAfterTheFourLoads) {
    // With all four final loads left open, any load that waited for an earlier one would be absent
    // from the journal.
    backend.holding = {"LoadShopContent", "LoadResourcesShopContent", "GetQuestsPersistents"};
    missions.hold = true;
    manager.StartLogin();

    EXPECT_EQ(journal, (Journal{"Login", "LoadBalanceData", "LoadPlayerModel", "TowerHealth 300/500", "tower", "spells",
                                "Resources 100/7/3", "LoadShopContent", "LoadResourcesShopContent", "Missions",
                                "GetQuestsPersistents"}))
        << "the four loads start one after the other without waiting";
    EXPECT_TRUE(balance.Initialized()) << "before the player model was asked for";
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 100);
    EXPECT_EQ(defenders.LastUpdated, backend.player.DefendersPersistentLastUpdated.Value);
    EXPECT_EQ(spells.lastUpdated, backend.player.SpellsPersistentLastUpdated);
    EXPECT_FALSE(clock.Active()) << "game time is off until the chain completes";

    // The answers arrive in a different order from the calls. After three of the four the chain
    // must still be loading, and only the last one completes it, whichever load that is.
    backend.answer("GetQuestsPersistents");
    missions.held(std::nullopt);
    backend.answer("LoadShopContent");
    EXPECT_TRUE(manager.Loading());
    EXPECT_FALSE(clock.Active());
    backend.answer("LoadResourcesShopContent");
    EXPECT_EQ(journal.back(), "Loaded");
    EXPECT_TRUE(clock.Active());
    EXPECT_FALSE(manager.Loading());
}

TEST_F(StartupManagerTest, WithoutTowerSpellsOrMissionsMapTheChainStillCompletes) {
    withTower = withSpells = withMissions = false;
    manager.StartLogin();
    EXPECT_EQ(journal,
              (Journal{"Login", "LoadBalanceData", "LoadPlayerModel", "TowerHealth 300/500", "Resources 100/7/3",
                       "LoadShopContent", "LoadResourcesShopContent", "GetQuestsPersistents", "Loaded"}));
    EXPECT_TRUE(clock.Active());
}

TEST_F(StartupManagerTest, AFailureAtAnyStepEndsTheChainWithItsErrorAndKeepsTimeStopped) {
    // `step` is the operation made to fail, `published` the text expected after "Loaded: ", and
    // `lastCall` the final operation journaled. The first three steps stop the chain at once. The
    // last four rows all end at the quests, because those loads start regardless of each other's
    // result.
    struct Case {
        std::string step;
        std::string published;
        std::string lastCall;
    };
    const std::vector<Case> cases = {
        {"Login", "boom", "Login"},
        {"LoadBalanceData", "Wrong version", "LoadBalanceData"},
        {"LoadPlayerModel", "boom", "LoadPlayerModel"},
        {"LoadShopContent", "Shop load error: boom", "GetQuestsPersistents"},
        {"LoadResourcesShopContent", "Shop load error: boom", "GetQuestsPersistents"},
        {"Missions", "boom", "GetQuestsPersistents"},
        {"GetQuestsPersistents", "boom", "GetQuestsPersistents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // One manager serves every case, so the journal and both sources of failure are reset each
        // time. That also makes each round a restart after the previous failure.
        journal.clear();
        backend.failures.clear();
        missions.error.reset();
        if (c.step == "Missions") {
            missions.error = "boom";
        } else {
            backend.failures[c.step] = c.step == "LoadBalanceData" ? "Wrong version" : "boom";
        }
        manager.StartLogin();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "Loaded: " + c.published), 1);
        // When the first shop load fails, three more loads still answer successfully. Counting
        // catches a second outcome published by any of them.
        EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](auto& s) { return s.starts_with("Loaded"); }), 1)
            << "one outcome per chain";
        // The outcome is taken out before looking at the last call, since a load that fails at
        // once can publish it before the remaining loads are journaled.
        journal.erase(std::remove_if(journal.begin(), journal.end(), [](auto& s) { return s.starts_with("Loaded"); }),
                      journal.end());
        EXPECT_EQ(journal.back(), c.lastCall);
        EXPECT_FALSE(clock.Active());
        EXPECT_FALSE(manager.Loading());
    }

    journal.clear();
    backend.failures.clear();
    missions.error.reset();
    manager.StartLogin();
    EXPECT_EQ(journal.back(), "Loaded") << "a later chain completes";
    EXPECT_TRUE(clock.Active());
}

TEST_F(StartupManagerTest, ASecondChainAfterAFailureStartsFromCleanFlags) {
    // The first chain fails at the quests after the shops and the missions came in.
    backend.failures["GetQuestsPersistents"] = "boom";
    manager.StartLogin();
    ASSERT_EQ(journal.back(), "Loaded: boom");

    journal.clear();
    backend.failures.clear();
    // Only this load stays open while the other three answer at once. If its flag had survived
    // from the first chain, the second would complete here without its own shop content.
    backend.holding = {"LoadShopContent"};
    manager.StartLogin();
    EXPECT_EQ(journal.back(), "GetQuestsPersistents");
    EXPECT_TRUE(manager.Loading()) << "the camp shop of this chain has not answered yet";
    backend.answer("LoadShopContent");
    EXPECT_EQ(journal.back(), "Loaded");
}

TEST_F(StartupManagerTest, ASecondStartWhileLoadingIsRefused) {
    backend.holding = {"Login"};
    manager.StartLogin();
    // The capture begins after the first start, so the error it finds belongs to the second. The
    // journal keeps a single "Login", which shows that the refused start called nothing.
    brindle::LogCapture log;
    manager.StartLogin();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to load second time while loading is in progress"));
    EXPECT_EQ(journal, (Journal{"Login"}));
    backend.answer("Login");
    EXPECT_EQ(journal.back(), "Loaded");
}

TEST_F(StartupManagerTest, AFreshPlayerLosesTheDevicePreferencesAndAFailedResetIsOnlyLogged) {
    switches().FreshPlayer = true;
    preferences.SetInt("FinishedBattleNumber", 4);
    backend.failures["ResetReadonlyPlayerData"] = "Error during resetting player data: offline";
    // Stopping at the balance data lets the test check the preferences before any later step could
    // have touched them.
    backend.holding = {"LoadBalanceData"};
    brindle::LogCapture log;
    manager.StartLogin();
    EXPECT_EQ(journal, (Journal{"Login", "ResetReadonlyPlayerData", "LoadBalanceData"}));
    EXPECT_FALSE(preferences.HasKey("FinishedBattleNumber")) << "gone before the balance data is asked for";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error during resetting player data: offline"));
    backend.answer("LoadBalanceData");
    EXPECT_EQ(journal.back(), "Loaded");
}

TEST_F(StartupManagerTest, TheGoldShiftComesOffTheLoadedGoldButNeverBelowZero) {
    host.allowed = true;
    Mission first;
    // Each mission counts only through its first reward. The first gives 50, while the second
    // opens with Food, so its Money 20 is ignored: 100 - 50 = 50 gold remain. Adding every Money
    // reward would leave 30.
    first.Rewards = {{"Money", 50}};
    Mission second;
    second.Rewards = {{"Food", 30}, {"Money", 20}};
    host.script.Missions = {first, second};
    host.script.Stages.resize(5);

    manager.StartLogin();
    EXPECT_TRUE(tutorial.Showing);
    EXPECT_EQ(models.PlayerModel.Properties.Gold, 50) << "only gold first rewards are held back";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Resources 50/7/3"), journal.end());
}

// A reward of 250 already exceeds the 100 gold of the loaded player, so a plain subtraction would
// go negative. The result has to stop at 0.
TEST(StartupManagerShiftTest, AShiftAboveTheGoldLeavesNone) {
    testing::StartupHarness harness;
    harness.host.allowed = true;
    Mission first;
    first.Rewards = {{"Money", 250}};
    harness.host.script.Missions = {first, first};
    harness.host.script.Stages.resize(5);
    StartupManager manager;
    manager.Inject(harness.services());
    manager.StartLogin();
    EXPECT_EQ(harness.models.PlayerModel.Properties.Gold, 0);
}

}  // namespace
}  // namespace brindlemark
