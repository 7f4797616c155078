/*
 * Tests the castle upgrade window: the gains and prices it shows, when its button works, and what
 * a granted upgrade does to the player model. The fixture binds a scripted backend, a tutorial
 * switch and a magic manager into the window container before a test opens the window. Events and
 * saves are written as text into one shared list, so their order can be compared. A press either
 * stops at the window or reaches the backend, whose answer decides whether the model changes.
 */
#include "ui/buildings/tower_upgrade_behaviour.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "foundation/events/quest_update_event.hpp"
#include "foundation/events/tower_upgraded_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/services/i_tutorial_state.hpp"
#include "progression/magic_manager.hpp"
#include "tests/ui/tower_menu/window_fixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Start of the suffix after a value that will grow; the tests add the amount and the closing tag,
// as in 1000 followed by (+300).
constexpr const char* GAIN = " <color=#00ff00ff>(+";

/// The castle's backend: the upgrade is answered as the test says; saved floors are written down.
class CastleBackend : public FakeBackendClient {
public:
    void UpgradeTower(Callback<bool> callback) override {
        // Counted before the answer, so a count of 0 proves that the press never reached the
        // backend.
        ++Calls["UpgradeTower"];
        Answer(callback);
    }
    void SaveAssignments(const PlayerModel& model, Callback<> callback) override {
        // Runs before the callback, so it sees the model as it is at the moment of saving.
        if (OnSave) OnSave(model);
        callback(SaveError);
    }
    // Takes an error and a verdict; by default no error and yes. It answers within the call, so
    // tests can check the model right after a press.
    std::function<void(Callback<bool>&)> Answer = [](Callback<bool>& answer) { answer(std::nullopt, true); };
    std::function<void(const PlayerModel&)> OnSave;
    BackendError SaveError;
};

class Tutorial : public ITutorialState {
public:
    bool IsShowing() const override { return Showing; }
    // Off by default; the test of the tutorial's gift switches it on.
    bool Showing = false;
};

// The game's castle levels: level 2 costs 500 gold (health 1300, 4 places, 2 spell slots); level 3 costs 1200
// gold and 5 scrolls and adds the ballista floor; level 6 is the highest that can be reached.
class TowerUpgradeBehaviourTest : public testing::WindowFixture {
protected:
    TowerUpgradeBehaviourTest() : magic(stage->Events, models) {
        // Bound before open(), so the window finds these objects in the container.
        stage->Container.BindInstance<IBackendClient>(castle);
        stage->Container.BindInstance<ITutorialState>(tutorial);
        stage->Container.BindInstance(magic);
        PlayerModel& player = models.PlayerModel;
        player.Properties.Level = 1;
        player.Properties.Health = {1000, 1000};
        // The ballista is owned from the start although its floor is not there yet, so the new
        // floor has a weapon to take.
        player.Weapons = {{"bow-1", 1}, {"rifle-1", 1}, {"ballista-1", 2}};
        // Two floors at the start, which is the room count shown at level 1.
        for (EZoneType type : {EZoneType::Bow, EZoneType::Rifle}) {
            TowerZoneModel zone;
            zone.ZoneType = type;
            player.TowerZones.push_back(zone);
        }
        subscriptions.Subscribe<UIMainResourcesChangeEvent>([this](const UIMainResourcesChangeEvent& e) {
            // Both amounts are dereferenced, so the event must carry gold and scrolls alike.
            sent.push_back("resources " + std::to_string(*e.Gold) + " " + std::to_string(*e.Scrolls));
            return true;
        });
        subscriptions.Subscribe<QuestUpdateEvent>([this](const QuestUpdateEvent& e) {
            sent.push_back("quest " + e.Kind);
            return true;
        });
        subscriptions.Subscribe<TowerUpgradedEvent>([this](const TowerUpgradedEvent&) {
            sent.push_back("upgraded");
            return true;
        });
        subscriptions.Subscribe<TutorialTriggerEvent>([this](const TutorialTriggerEvent& e) {
            sent.push_back("tutorial " + std::to_string(static_cast<int>(e.Trigger)));
            return true;
        });
        // Logs the first slot's spell at the time of the save, which shows whether it was assigned
        // before or after.
        castle.OnSave = [this](const PlayerModel& model) { sent.push_back("saved " + spellInSlot0(model)); };
    }
    // Qualified because this open() hides the fixture's template of the same name.
    TowerUpgradeBehaviour& open() { return WindowFixture::open<TowerUpgradeBehaviour>("Buildings\\Building", {}); }
    static std::string spellInSlot0(const PlayerModel& model) {
        const std::string* spell = model.AssignedSpells.Get(0);
        // A dash stands for an empty slot, so the log entry stays readable.
        return spell ? *spell : "-";
    }

    CastleBackend castle;
    Tutorial tutorial;
    MagicManager magic;
    std::vector<std::string> sent;
};

TEST_F(TowerUpgradeBehaviourTest, TheNextLevelShowsItsGainsAndAPriceThePlayerCannotPayBlocksTheButton) {
    // One gold short of the price of 500.
    models.PlayerModel.Properties.Gold = 499;
    TowerUpgradeBehaviour& w = open();
    EXPECT_EQ(textOf(w.TopText), "Улучшить замок до уровня 2");
    EXPECT_EQ(textOf(w.TowerLevelText), "Уровень замка 1");
    // Level 2 gives 1300 health, so the gain over 1000 is 300.
    EXPECT_EQ(textOf(w.HealthCount), std::string("1000") + GAIN + "300)</color>");
    EXPECT_EQ(textOf(w.SlotsCount), std::string("3") + GAIN + "1)</color>");
    // No gain is shown, because level 2 adds no floor.
    EXPECT_EQ(textOf(w.RoomsCount), "2");
    EXPECT_EQ(textOf(w.MagicCount), std::string("1") + GAIN + "1)</color>");
    EXPECT_EQ(textOf(w.GoldText), "500");
    EXPECT_EQ(w.GoldText.Get()->Tint, TowerUpgradeBehaviour::NOT_ENOUGH_COLOR);
    // A price in gold alone: the scrolls read 0.
    EXPECT_EQ(textOf(w.ScrollsText), "0");
    EXPECT_FALSE(w.UpgradePossible());
    EXPECT_TRUE(w.RedFon.Get()->Enabled());
    // Pressed all the same, to show that the block holds in the handler and not just in the
    // colours.
    press(w, "Panel/UprgadeButton");
    EXPECT_EQ(castle.Calls["UpgradeTower"], 0);
}

TEST_F(TowerUpgradeBehaviourTest, APermittedUpgradePaysRepairsAddsTheNewFloorSavesAndAnnounces) {
    models.PlayerModel.Properties.Level = 2;
    models.PlayerModel.Properties.Gold = 1500;
    models.PlayerModel.Properties.Scrolls = 7;
    TowerUpgradeBehaviour& w = open();
    EXPECT_TRUE(w.UpgradePossible());
    // Drops whatever was logged while the window opened.
    sent.clear();
    press(w, "Panel/UprgadeButton");

    const PlayerModel& player = models.PlayerModel;
    EXPECT_EQ(player.Properties.Level, 3);
    // 1500 - 1200 = 300 gold and 7 - 5 = 2 scrolls; the same totals must appear in the resources
    // event.
    EXPECT_EQ(player.Properties.Gold, 300);
    EXPECT_EQ(player.Properties.Scrolls, 2);
    // The current value rises with the maximum, so an upgrade also leaves the castle at full
    // health.
    EXPECT_EQ(player.Properties.Health.Value, 1700);
    EXPECT_EQ(player.Properties.Health.MaxValue, 1700);
    EXPECT_EQ(player.Properties.MaxDefenders, 5);
    EXPECT_EQ(player.Properties.MaxSpells, 2);
    ASSERT_EQ(player.TowerZones.size(), 3u);
    const TowerZoneModel& ballista = player.TowerZones[2];
    EXPECT_EQ(ballista.ZoneType, EZoneType::Ballista);
    EXPECT_EQ(ballista.Level, 1);
    // The new floor comes with the ballista the player already owned.
    EXPECT_EQ(ballista.AssignedWeapon(), "ballista-1");
    EXPECT_EQ(ballista.AssignedDefenders, std::vector<std::string>(4, "00000000-0000-0000-0000-000000000000"));
    // Payment and quest come first, then the save; "upgraded" goes out after it, so its listeners
    // find the model already changed.
    EXPECT_EQ(sent, (std::vector<std::string>{"resources 300 2", "quest levelup-castle", "saved -", "upgraded",
                                              "tutorial 22", "tutorial 16"}));
    // The window stays open at the new level.
    EXPECT_EQ(textOf(w.TopText), "Улучшить замок до уровня 4");
    // Counts the ballista floor just added.
    EXPECT_EQ(textOf(w.RoomsCount), "3");
}

TEST_F(TowerUpgradeBehaviourTest, DuringTheTutorialLevelTwoPutsBombardmentIntoTheFirstSlotBeforeTheSave) {
    // Exactly the price, which is enough.
    models.PlayerModel.Properties.Gold = 500;
    tutorial.Showing = true;
    // Subscribed after the fixture's listener, so its entry follows "upgraded" and lands at index
    // 4.
    subscriptions.Subscribe<TowerUpgradedEvent>([this](const TowerUpgradedEvent&) {
        sent.push_back("menu sees " + spellInSlot0(models.PlayerModel));
        return true;
    });
    TowerUpgradeBehaviour& w = open();
    sent.clear();
    press(w, "Panel/UprgadeButton");
    EXPECT_EQ(spellInSlot0(models.PlayerModel), "bombardment");
    // Index 2 follows resources and quest; the spell must be in the slot by then, or the save
    // would miss it.
    EXPECT_EQ(sent[2], "saved bombardment");
    EXPECT_EQ(sent[4], "menu sees bombardment");
}

TEST_F(TowerUpgradeBehaviourTest, OutsideTheTutorialNothingIsAssignedAndRefusalsAndErrorsChangeNothing) {
    // Far above the price, so only the backend's answer can hold the upgrade back.
    models.PlayerModel.Properties.Gold = 5000;
    TowerUpgradeBehaviour& w = open();
    // A refusal without an error: the level stays as it was.
    castle.Answer = [](IBackendClient::Callback<bool>& answer) { answer(std::nullopt, false); };
    press(w, "Panel/UprgadeButton");
    EXPECT_EQ(models.PlayerModel.Properties.Level, 1);
    brindle::LogCapture log;
    // An error is logged with its text and leaves the level alone as well.
    castle.Answer = [](IBackendClient::Callback<bool>& answer) { answer(std::string("no money"), false); };
    press(w, "Panel/UprgadeButton");
    EXPECT_EQ(models.PlayerModel.Properties.Level, 1);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Upgrade error: no money"));
    // The same window accepts a later yes, so the two failures have not locked the button.
    castle.Answer = [](IBackendClient::Callback<bool>& answer) { answer(std::nullopt, true); };
    press(w, "Panel/UprgadeButton");
    EXPECT_EQ(models.PlayerModel.Properties.Level, 2);
    // The tutorial is not showing, so reaching level 2 puts nothing into the slot.
    EXPECT_EQ(spellInSlot0(models.PlayerModel), "-");
}

TEST_F(TowerUpgradeBehaviourTest, AtTheHighestLevelThePricesReadZeroAndTheButtonDoesNothing) {
    models.PlayerModel.Properties.Level = 6;
    // With this much gold the level, not the price, is what stops the button.
    models.PlayerModel.Properties.Gold = 1000000;
    TowerUpgradeBehaviour& w = open();
    EXPECT_EQ(textOf(w.TopText), "Замок на высшем уровне");
    EXPECT_EQ(textOf(w.GoldText), "0");
    EXPECT_EQ(textOf(w.ScrollsText), "0");
    // There is no next level to compare with, so the plain value stands without a gain.
    EXPECT_EQ(textOf(w.HealthCount), "3500");
    press(w, "Panel/UprgadeButton");
    EXPECT_EQ(castle.Calls["UpgradeTower"], 0);
}

}  // namespace
}  // namespace brindlemark
