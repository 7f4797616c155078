// Checks the tutorial script "Balance/Tutorial" and the quest texts against the rest of the built-in content: the
// stage numbers the game counts on, the two battles (known enemies the built-in player can reach, gold their only
// reward), the names of the objects the stages highlight, and every text key in both languages.
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/net/i_analytics_client.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/models/enums/e_zone_type.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/game_model_service.hpp"
#include "progression/backend/offline_backend_client.hpp"
#include "progression/tutorial/i_attribution_reporter.hpp"
#include "progression/tutorial/i_tutorial_host.hpp"
#include "progression/tutorial/i_tutorial_presenter.hpp"
#include "progression/tutorial/tutorial_service.hpp"
#include "tests/support/fake_time_service.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Stands in for the tutorial's view so that TutorialService can run without one. It is a Component
// because ScriptHost attaches it to a scene object. SetModel stores only the stage number, which
// GetStageNum hands back; the other answers are fixed so that no stage is playing and no press is
// refused.
class StagePresenter : public brindle::Component, public ITutorialPresenter {
public:
    void SetModel(const TutorialModel&, int stage) override { stageNum = stage; }
    int GetStageNum() const override { return stageNum; }
    bool HasPlayingStage() const override { return false; }
    bool HasWaitSpriteClick() const override { return false; }
    std::optional<std::vector<Mission>> GetMissions() const override { return std::nullopt; }
    std::string GetTabToOpen() const override { return {}; }
    bool CanPressSprite(const std::string&) const override { return true; }
    bool CanPressButton(const std::string&) const override { return true; }
    int stageNum = 0;
};

// Lets the service run on the committed script: LoadScript reads it through the fixture's
// resources, which are held by reference and must outlive the host.
class ScriptHost : public ITutorialHost {
public:
    explicit ScriptHost(const brindle::TextResources& resources) : resources(resources) {}
    bool TutorialAllowed() const override { return true; }
    // The scene owns the object and its presenter; the caller gets a plain pointer that must not
    // be deleted. Each call adds another object, and `presenter` then points to the newest one.
    brindle::GameObject* CreateTutorialObject() override {
        brindle::GameObject& object = scene.CreateGameObject("Tutorial");
        presenter = &object.AddComponent<StagePresenter>();
        return &object;
    }
    std::optional<TutorialModel> LoadScript() override { return TutorialModel::Load(resources); }

    const brindle::TextResources& resources;
    brindle::Scene scene;
    // Null until CreateTutorialObject has run, and borrowed from the scene after that.
    StagePresenter* presenter = nullptr;
};

class NoAttribution : public IAttributionReporter {
public:
    void TrackEvent(const std::string&) override {}
};

class NoAnalytics : public brindle::IAnalyticsClient {
public:
    std::string Report(const std::string&, const nlohmann::ordered_json&) override { return ""; }
};

// Loads the built-in balance, player, texts and tutorial script once per test. The tests collect
// problems in `faults` and check it at the end, so one run lists the content mistakes together
// instead of stopping at the first.
class TutorialContentTest : public ::testing::Test {
protected:
    TutorialContentTest()
        : index(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"),
          resources(index),
          client(resources),
          models(balance),
          host(resources) {
        // Errors are raised with ADD_FAILURE because a constructor cannot use the ASSERT macros,
        // which return from the function. The rest of the setup therefore still runs after a
        // failed load.
        client.LoadBalanceData([&](const BackendError& e, std::optional<BalanceData> data) {
            if (e) ADD_FAILURE() << *e;
            if (data) balance.Init(std::move(*data));
        });
        client.LoadPlayerModel([&](const BackendError& e, std::optional<LoadPlayerModelResult> r) {
            if (e) ADD_FAILURE() << *e;
            if (r) models.PlayerModel = r->PlayerModel;
        });
        // The order here must match the `languages` array in expectText, which names the language
        // by its index in `texts`.
        for (const char* language : {"ru", "en"})
            texts.push_back(resources.ReadJson(std::string("Localization/") + language));
        // The service was built with a reference to this adapter, so the adapter gets its
        // dependencies before Initialize puts the service to work. The time function returns a
        // constant, which keeps runs repeatable.
        adapter.Inject(clock, events, models, preferences, analytics, nullptr, [] { return 1'800'000'000; });
        service.Initialize(TutorialData{});
        // Without a readable script the model stays default constructed, so the stage test asserts
        // the number of stages before it indexes them.
        if (const auto script = TutorialModel::Load(resources)) model = *script;
    }

    // Adds one indented line and returns, so the calling check goes on to the next item.
    void fault(const std::string& where, const std::string& what) { faults += "  " + where + ": " + what + "\n"; }
    // Looks the key up in each language separately, so a text lacking in both gives two faults. An
    // empty string counts as missing.
    void expectText(const std::string& where, const std::string& key) {
        const char* languages[] = {"ru", "en"};
        for (size_t i = 0; i < texts.size(); ++i) {
            auto it = texts[i].find(key);
            // The order of the conditions matters: the iterator may be dereferenced only when it
            // is not end(), and get<std::string>() throws on a value of another type. find() gives
            // end() for JSON that is not an object, so such a file is reported key by key.
            if (it == texts[i].end() || !it->is_string() || it->get<std::string>().empty())
                fault(where, "text '" + key + "' is missing from Localization/" + languages[i]);
        }
    }

    // Members are built in the order they are declared and destroyed in reverse. Each one must
    // stay below those it is built from: resources needs index, client and host need resources,
    // models needs balance, and service needs the six objects in its initializer.
    brindle::AssetIndex index;
    brindle::TextResources resources;
    OfflineBackendClient client;
    BalanceService balance;
    GameModelService models;
    std::vector<nlohmann::ordered_json> texts;
    EventService events;
    FakeTimeService clock;
    brindle::Preferences preferences;
    NoAnalytics analytics;
    AnalyticsAdapter adapter;
    NoAttribution attribution;
    ScriptHost host;
    TutorialService service{events, host, adapter, client, preferences, attribution};
    TutorialModel model;
    std::string faults;
};

// Ties the script to the stage numbers compiled into TutorialService. Inserting or removing a
// stage shifts the later indexes, so the script and those constants have to change together.
TEST_F(TutorialContentTest, TheStagesFitTheBattlesTheGameCountsOn) {
    ASSERT_TRUE(service.Showing) << "Balance/Tutorial cannot be read";
    const int last = TutorialService::TUTORIAL_FINISHED_STAGE;
    // Stages are indexed from 0 and the finishing stage is the last entry, so a constant of 20
    // would need 21 stages. This must be an ASSERT, as the loops below index up to `last`.
    ASSERT_EQ(static_cast<int>(model.Stages.size()), last + 1) << "the last stage finishes the tutorial";

    if (!model.Stages[0].FirstMission) fault("Stages[0]", "must start the first battle");
    std::vector<int> secondMission;
    for (int i = 0; i <= last; ++i) {
        const TutorialStageModel& stage = model.Stages[i];
        if (stage.FirstMission && i != 0) fault("Stages[" + std::to_string(i) + "]", "only stage 0 starts a battle");
        if (stage.SecondMission) secondMission.push_back(i);
        if (stage.Goto) fault("Stages[" + std::to_string(i) + "]", "a debug jump is left in");
    }
    const int firstEnd = TutorialService::FIRST_BATTLE_FINISH_STAGE;
    const int secondEnd = TutorialService::SECOND_BATTLE_FINISH_STAGE;
    // The size is tested first, so element 0 is read only when it exists. The stage that ends the
    // first battle may itself offer the second; the one that ends the second may not.
    if (secondMission.size() != 1 || secondMission[0] < firstEnd || secondMission[0] >= secondEnd)
        fault("Stages", "exactly one stage between the two battles must offer the second battle");

    // A game left during a battle resumes where that battle can start again.
    for (int i = 0; i < firstEnd; ++i)
        if (service.ResumePoint(i) != 0) fault("Stages[" + std::to_string(i) + "]", "must resume at stage 0");
    // With no offering stage there is nothing to measure against, and the fault is already
    // recorded above. If there are several, the first one counts.
    if (!secondMission.empty()) {
        for (int i = secondMission[0]; i < secondEnd; ++i) {
            const int resume = service.ResumePoint(i);
            // Resuming later than the offer would skip the battle, and resuming before firstEnd
            // would replay the first one. With firstEnd 10 and the offer at stage 14, stage 16 may
            // resume anywhere from 10 to 14, but not at 9 or 15.
            if (resume > secondMission[0] || resume < firstEnd)
                fault("Stages[" + std::to_string(i) + "]",
                      "resumes at stage " + std::to_string(resume) + ", outside the way to the second battle");
        }
    }
    // Also covers the stages the loop above leaves out: those before the offer and those from the
    // end of the second battle on.
    for (int i = firstEnd; i <= last; ++i)
        if (service.ResumePoint(i) < firstEnd)
            fault("Stages[" + std::to_string(i) + "]", "resumes in the first battle");
    EXPECT_TRUE(faults.empty()) << "\n" << faults;
}

TEST_F(TutorialContentTest, TheBattlesPayOnlyGoldAndCanBeFoughtByTheBuiltInPlayer) {
    ASSERT_GE(model.Missions.size(), 2u);
    std::set<int> ids;
    // One weapon with a range above 0 at index 5, the sector next to the tower, is enough. Zones
    // for which GetWeapon finds nothing are passed over.
    bool reachesNearest = false;
    for (const auto& zone : models.PlayerModel.TowerZones)
        if (const auto weapon = models.GetWeapon(zone.AssignedWeapon())) reachesNearest |= weapon->Range[5] > 0;
    if (!reachesNearest) fault("TestGameModel/PlayerModel", "no weapon reaches the sector next to the tower");

    for (size_t m = 0; m < model.Missions.size(); ++m) {
        const Mission& mission = model.Missions[m];
        const std::string at = "Balance/Tutorial Missions[" + std::to_string(m) + "]";
        // insert() reports false in `second` when the id is already in the set. The set is used
        // again below, against the map missions.
        if (!ids.insert(mission.Id).second) fault(at, "the id is used twice");
        // The backend never hears of the tutorial's battles: it counts their gold from the start, and start-up
        // holds that back until each is won. Food or scrolls they paid would be gone after a restart.
        if (mission.Rewards.size() != 1 || mission.Rewards[0].Type != "Money" || mission.Rewards[0].Count <= 0)
            fault(at, "the only reward must be gold: start-up holds it back until the battle is won");
        // The checks carry on after this fault: the power sum stays 0, so a mission that states
        // another Power gets a second fault.
        if (mission.Waves.empty()) fault(at, "has no waves");
        int power = 0;
        for (const Wave& wave : mission.Waves) {
            if (wave.Squads.empty()) fault(at, "wave " + wave.Id + " is empty");
            for (const Squad& squad : wave.Squads) {
                // The race comes from the wave and the rest of the key from the squad, so moving a
                // squad to a wave of another race can make its enemy unknown.
                const auto enemy = balance.GetEnemyModel({wave.Race, squad.Type, squad.Kind, squad.Level});
                if (!enemy) {
                    fault(at, "wave " + wave.Id + " squad " + squad.Kind + " is not in Balance/Enemy");
                    // The squad's power is left out of the sum, so an unknown enemy usually brings
                    // a Power fault as well. Cure the unknown enemy first.
                    continue;
                }
                if (squad.Count <= 0) fault(at, "wave " + wave.Id + " squad " + squad.Kind + " has no enemies");
                // Squad.Power is per enemy: 3 enemies of power 10 and 2 of power 25 give 80, which
                // the mission's Power must equal.
                power += squad.Count * squad.Power;
            }
        }
        if (power != mission.Power) fault(at, "Power differs from its squads' " + std::to_string(power));
    }
    // Missions of the backend keep their own rewards: no tutorial id may stand for one of them.
    client.GetMissions([&](const BackendError&, std::optional<MissionsData> data) {
        if (!data) return;
        // `ids` is complete here, because the loop above inserts each tutorial id before its other
        // checks.
        for (const Mission& mission : data->Missions)
            if (ids.count(mission.Id))
                fault("Balance/Tutorial", "mission id " + std::to_string(mission.Id) + " is a map mission's");
    });
    EXPECT_TRUE(faults.empty()) << "\n" << faults;
}

TEST_F(TutorialContentTest, EveryTextAndHighlightNameIsKnown) {
    std::set<std::string> floors;
    // Builds the allowed slot names from the zones of the built-in player, so a stage can
    // highlight only a floor that this tower has.
    for (const auto& zone : models.PlayerModel.TowerZones)
        floors.insert("TowerDefenderEmptySlotOn" + std::string(EnumName(zone.ZoneType)) + "Floor");
    // A new card name used by a stage has to be added here too, or the check below rejects it.
    const std::set<std::string> cards = {"UpgradeWeaponCardReady", "DefenderRosterCardReady",
                                         "DefenderRosterCardDamaged", "SpellRosterCardLowAmount"};
    for (size_t i = 0; i < model.Stages.size(); ++i) {
        const TutorialStageModel& stage = model.Stages[i];
        const std::string at = "Balance/Tutorial Stages[" + std::to_string(i) + "]";
        if (!stage.Text.empty()) expectText(at, stage.Text);
        const std::string& name = stage.Backlight;
        // Only names of a recognised form are checked, by this prefix or by containing "Card".
        // Other highlight names pass unchecked.
        if (name.starts_with("TowerDefenderEmptySlotOn") && !floors.count(name))
            fault(at, "'" + name + "' names no floor of the built-in tower");
        if (name.find("Card") != std::string::npos && !cards.count(name)) fault(at, "'" + name + "' is no card name");
        if (!stage.TextAnchor.empty()) {
            float x = -1, y = -1;
            // Both numbers must be read and lie from 0 to 1, ends included. "0.5 0.25" passes;
            // "0.5,0.25" fails because sscanf stops at the comma and returns 1, and "1.2 0.5" is
            // out of range.
            if (std::sscanf(stage.TextAnchor.c_str(), "%f %f", &x, &y) != 2 || x < 0 || x > 1 || y < 0 || y > 1)
                fault(at, "TextAnchor '" + stage.TextAnchor + "' is not two fractions");
        }
        if (stage.ClickType == ETutorialClickType::Button && name.empty()) fault(at, "a Button stage names its button");
        // An empty value means that the stage asks for no tab.
        if (!stage.TabToOpen.empty() && stage.TabToOpen != "RosterMenuWeaponTab")
            fault(at, "TabToOpen '" + stage.TabToOpen + "' is not acted upon");
    }
    EXPECT_TRUE(faults.empty()) << "\n" << faults;
}

TEST_F(TutorialContentTest, EveryQuestHasItsTexts) {
    const auto quests = resources.ReadJson("Balance/QuestsData");
    ASSERT_TRUE(quests.is_array());
    for (const auto& quest : quests) {
        // at() throws when a quest lacks its field, which ends the test there instead of adding to
        // `faults`.
        const std::string id = quest.at("Kind").get<std::string>() + "-" + std::to_string(quest.at("Level").get<int>());
        // Each quest needs three keys: kind "Build" at level 2 would need quest-Build-2,
        // quest-Build-2-desc-1 and quest-Build-2-desc-2.
        for (const std::string suffix : {"", "-desc-1", "-desc-2"})
            expectText("Balance/QuestsData " + id, "quest-" + id + suffix);
    }
    EXPECT_TRUE(faults.empty()) << "\n" << faults;
}

}  // namespace
}  // namespace brindlemark
