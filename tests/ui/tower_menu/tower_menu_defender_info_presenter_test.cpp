/*
 * Tests the defender window's presenter without any window: a recording view keeps the last values
 * shown, and the test calls the frame and button handlers by hand. The presenter fills the view
 * when it is built, then works out the health from the last sync, the regeneration and a clock the
 * test moves. Data reaches it through the player model and the event bus, and a heal request
 * leaves through the defenders manager to a fake backend. Since that backend gives no answer, the
 * test makes the changes a finished heal would bring.
 */
#include "ui/tower_menu/tower_menu_defender_info_presenter.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/defender_upgraded_event.hpp"
#include "foundation/events/defenders_persistents_changed_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "foundation/models/health_skill_model.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/localization_service.hpp"
#include "progression/defenders_manager.hpp"
#include "tests/support/fake_backend_client.hpp"
#include "tests/support/fake_time_service.hpp"
#include "ui/tower_menu/i_tower_menu_defender_info_view.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using namespace std::chrono_literals;

/// Writes down what the presenter shows.
class RecordingView : public ITowerMenuDefenderInfoView {
public:
    void UpdateStaticContent(const TowerMenuDefenderInfoViewStaticContent& c) override { content = c; }
    void UpdateHealthBar(int value, int maxValue) override {
        health = value;
        maxHealth = maxValue;
        // Counts calls, not changes, so an idle frame that repeats the same numbers is noticed
        // too.
        ++healthUpdates;
    }
    void UpdateHealingCaption(int time, bool enabled) override {
        healTime = time;
        healCaption = enabled;
    }
    void UpdateSkills(const std::vector<ClonePtr<SkillModel>>& list) override { skills = list; }
    void EnableHealButtons(bool enabled) override { healButtons = enabled; }
    void EnableUpgradeButton(bool enabled) override { upgradeButton = enabled; }
    void UpdateAvatar(const std::string& kind) override { avatar = kind; }
    void UpdateHealScrolls(int cost, bool isEnough) override {
        scrolls = cost;
        enough = isEnough;
    }

    TowerMenuDefenderInfoViewStaticContent content;
    // The starting -1 is a value no test expects, so a number the presenter never sent cannot pass
    // for a right one.
    int health = -1, maxHealth = -1, healthUpdates = 0, healTime = -1, scrolls = -1;
    // The two button flags start as true for the same reason: a test that expects them off needs
    // the presenter to have switched them off.
    bool healCaption = false, healButtons = true, upgradeButton = true, enough = false;
    std::vector<ClonePtr<SkillModel>> skills;
    std::string avatar;
};

// The game's own balance ("bowman": health 100, 115, 130, 150, 175 over five levels, one bow damage skill).
class TowerMenuDefenderInfoPresenterTest : public ::testing::Test {
protected:
    TowerMenuDefenderInfoPresenterTest()
        : assets(std::string(BRINDLEMARK_SOURCE_DIR) + "/assets"), text(assets), localization(text), models(balance) {
        balance.Init(BalanceDataReader::FromResources(text));
        localization.LoadLocalization("en");
        // Notes the request and drops the answer, so nothing in the model changes until the test
        // does it.
        backend.OnBuyDefenderHeal = [this](const std::string& kind, const std::string& id, auto) {
            heals.push_back(kind + "/" + id);
        };
        defenders.Inject(bus, models, time, &backend, balance);
        // Healing is counted from this moment. With 2 health a minute and one minute of healing
        // per scroll, a defender missing 8 health needs 4 minutes or 4 scrolls.
        defenders.LastUpdated = synced;
        models.HealingParameters.Regeneration = 2;
        models.HealingParameters.ScrollHeal = 1;
    }

    // Returns a reference into the player's list, so a test can edit the stored record. Adding
    // another defender could move the list and leave the reference dangling.
    DefenderPersistentModel& own(int level, int health) {
        DefenderPersistentModel record;
        record.Id = "d-1";
        record.Kind = "bowman";
        record.UpgradeLevel = level;
        record.Health = health;
        // Seven kills and three battles, two different numbers so that a mix-up of the captions
        // would show.
        record.Statistics = {7, 3};
        models.PlayerModel.Defenders.push_back(record);
        return models.PlayerModel.Defenders.back();
    }
    // The record's level picks the model from the balance, and the record then writes its own
    // state over it, so model and record agree when both go to the presenter.
    DefenderModel modelOf(const DefenderPersistentModel& record) {
        DefenderModel model = *balance.GetDefenderModel(record.Kind, record.UpgradeLevel);
        record.ApplyToModel(model);
        return model;
    }
    std::unique_ptr<TowerMenuDefenderInfoPresenter> open(DefenderModel model,
                                                         std::optional<DefenderPersistentModel> record) {
        // The clock is passed as a function that reads the fixture's current time at each call, so
        // moving that time is enough to let minutes pass for a presenter already open.
        return std::make_unique<TowerMenuDefenderInfoPresenter>(view, std::move(model), std::move(record), localization,
                                                                bus, models, defenders, balance,
                                                                [this] { return now; });
    }

    // The order of these members matters: they are built from top to bottom, and the texts, the
    // localisation and the models each take one declared above them.
    brindle::AssetIndex assets;
    brindle::TextResources text;
    LocalizationService localization;
    BalanceService balance;
    GameModelService models;
    EventService bus;
    FakeTimeService time;
    FakeBackendClient backend;
    DefendersManager defenders;
    std::chrono::system_clock::time_point synced = std::chrono::system_clock::time_point(1000h);
    // A minute after the sync, so an open presenter already has one minute of healing to add to
    // the stored health.
    std::chrono::system_clock::time_point now = synced + 60s;
    RecordingView view;
    std::vector<std::string> heals;
};

// Without a record the level shows as 0 even though the model is that of level 1, and the
// statistics are 0 as well.
TEST_F(TowerMenuDefenderInfoPresenterTest, AnOfferShowsAFreshDefenderAtFullHealthWithoutHealOrUpgrade) {
    auto presenter = open(*balance.GetDefenderModel("bowman", 1), std::nullopt);
    EXPECT_EQ(view.content.Name, "Bowman");
    EXPECT_EQ(view.content.Level, 0);
    EXPECT_EQ(view.content.KillCount, 0);
    EXPECT_EQ(view.content.BattleCount, 0);
    EXPECT_EQ(view.health, 100);
    EXPECT_EQ(view.maxHealth, 100);
    EXPECT_FALSE(view.healCaption);
    EXPECT_FALSE(view.healButtons);
    EXPECT_FALSE(view.upgradeButton);
    EXPECT_EQ(view.avatar, "bowman");
    // Whole at once: later frames do nothing.
    const int updates = view.healthUpdates;
    presenter->HandleUpdate();
    EXPECT_EQ(view.healthUpdates, updates);
}

TEST_F(TowerMenuDefenderInfoPresenterTest, AWoundedDefenderRegeneratesInRealTimeAndTheHealIsPricedInScrolls) {
    // 90 of 100 at 2 per minute, synced a minute ago: 92 now, 4 minutes to go, 4 scrolls at one minute a scroll.
    DefenderPersistentModel& record = own(1, 90);
    auto presenter = open(modelOf(record), record);
    EXPECT_EQ(view.content.Level, 1);
    EXPECT_EQ(view.content.KillCount, 7);
    EXPECT_EQ(view.content.BattleCount, 3);
    EXPECT_EQ(view.health, 92);
    EXPECT_EQ(view.healTime, 240);
    EXPECT_TRUE(view.healCaption);
    EXPECT_TRUE(view.healButtons);
    EXPECT_TRUE(view.upgradeButton);
    EXPECT_EQ(view.scrolls, 4);
    EXPECT_FALSE(view.enough);

    // Too few scrolls: the heal button does nothing; with them it buys the heal of this defender.
    presenter->HandleHealButtonPress();
    EXPECT_TRUE(heals.empty());
    models.PlayerModel.Properties.Scrolls = 4;
    now += 30s;
    // 90 s after the sync the health is 90 + 3 = 93, and the 7 missing take 3.5 minutes. The view
    // learns of the new scrolls in this frame.
    presenter->HandleUpdate();
    EXPECT_EQ(view.health, 93);
    EXPECT_EQ(view.scrolls, 4);  // 210 s: 3.5 rounds to 4
    EXPECT_TRUE(view.enough);
    presenter->HandleHealButtonPress();
    EXPECT_EQ(heals, std::vector<std::string>{"bowman/d-1"});

    // The heal's answer: the next frame shows the whole defender and hides the heal; later frames do no work.
    models.PlayerModel.Defenders[0].Health = 100;
    // A sync sets the stored health and its moment together: the new health counts from now, not
    // from the old sync. Both are in place before the message, so whoever handles it finds them
    // consistent.
    defenders.LastUpdated = now;
    bus.SendMessage(DefendersPersistentsChangedEvent());
    presenter->HandleUpdate();
    EXPECT_EQ(view.health, 100);
    EXPECT_FALSE(view.healCaption);
    EXPECT_FALSE(view.healButtons);
    const int updates = view.healthUpdates;
    // Ten more minutes would heal 20 health, yet the number of updates must stay the same for a
    // defender who is already whole.
    now += 600s;
    presenter->HandleUpdate();
    EXPECT_EQ(view.healthUpdates, updates);
}

TEST_F(TowerMenuDefenderInfoPresenterTest, SkillsStartWithTheMaximumHealthAndFollowAnUpgradeToTheLastLevel) {
    DefenderPersistentModel& record = own(4, 150);
    auto presenter = open(modelOf(record), record);
    // Stops the test if the list is short, because the lines below index it. The casts are to
    // references, so a skill of another type throws and fails the test.
    ASSERT_EQ(view.skills.size(), 2u);
    EXPECT_EQ(dynamic_cast<const HealthSkillModel&>(*view.skills[0]).MaxHealth, 150);
    EXPECT_FLOAT_EQ(dynamic_cast<const DamageSkillModel&>(*view.skills[1]).AddDamagePercent, 0.2f);
    EXPECT_TRUE(view.upgradeButton);

    // A copy, so the player's own record stays at level 4 and the new level can reach the
    // presenter only through the message.
    DefenderPersistentModel upgraded = record;
    upgraded.UpgradeLevel = 5;
    // The record in this message is still the bowman's; the model alone belongs to another kind.
    // Had the presenter taken it, level 5 would have hidden the upgrade button.
    bus.SendMessage(DefenderUpgradedEvent(*balance.GetDefenderModel("huntress", 5), upgraded, true));
    EXPECT_TRUE(view.upgradeButton) << "another kind's upgrade changes nothing";
    bus.SendMessage(DefenderUpgradedEvent(*balance.GetDefenderModel("bowman", 5), upgraded, true));
    EXPECT_EQ(view.content.Level, 5);
    EXPECT_EQ(dynamic_cast<const HealthSkillModel&>(*view.skills[0]).MaxHealth, 175);
    EXPECT_FLOAT_EQ(dynamic_cast<const DamageSkillModel&>(*view.skills[1]).AddDamagePercent, 0.25f);
    EXPECT_EQ(view.maxHealth, 175);
    EXPECT_FALSE(view.healButtons);
    EXPECT_FALSE(view.upgradeButton);
    // The presenter also keeps the message's record, not just the model it shows.
    EXPECT_EQ(presenter->Persistent()->UpgradeLevel, 5);
}

}  // namespace
}  // namespace brindlemark
