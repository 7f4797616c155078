/*
 * Checks the service that runs the tutorial: what progress it saves, where an interrupted tutorial
 * resumes, what the player may do at a stage and which stages are reported. Initialize asks the
 * fake host whether the tutorial is allowed, has it create an object with a FakePresenter and
 * loads the script. Afterwards TutorialStatusEvent messages drive the service, and it answers
 * questions from the presenter's stage and the script. Effects are read from the recorded saves,
 * the analytics queue, the preferences and the attribution list. The script in the host must be
 * set before Initialize is called.
 */
#include "progression/tutorial/tutorial_service.hpp"

#include "engine/core/log.hpp"
#include "engine/net/i_analytics_client.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/services/analytics_adapter.hpp"
#include "foundation/services/game_model_service.hpp"
#include "progression/tutorial/i_attribution_reporter.hpp"
#include "progression/tutorial/i_tutorial_host.hpp"
#include "progression/tutorial/i_tutorial_presenter.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/support/fake_backend_client.hpp"
#include "tests/support/fake_time_service.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Keeps the stage twice: setModelStage stays at what the service handed over, or -1 if SetModel
// never ran, while tests move stageNum freely. The fixed answers for buttons, sprites and the tab
// differ from what the service says without a presenter, so a test can tell which of the two
// replied.
class FakePresenter : public brindle::Component, public ITutorialPresenter {
public:
    void SetModel(const TutorialModel&, int stage) override {
        stageNum = stage;
        setModelStage = stage;
    }
    int GetStageNum() const override { return stageNum; }
    bool HasPlayingStage() const override { return playing; }
    bool HasWaitSpriteClick() const override { return false; }
    std::optional<std::vector<Mission>> GetMissions() const override { return std::nullopt; }
    std::string GetTabToOpen() const override { return "RosterMenuWeaponTab"; }
    bool CanPressSprite(const std::string&) const override { return false; }
    bool CanPressButton(const std::string&) const override { return false; }

    int stageNum = 0;
    int setModelStage = -1;
    bool playing = true;
};

// Loading hands out a copy of script, and presenter points at the one created last. The created
// count shows whether the service asked for an object at all.
class FakeHost : public ITutorialHost {
public:
    bool TutorialAllowed() const override { return allowed; }
    brindle::GameObject* CreateTutorialObject() override {
        ++created;
        brindle::GameObject& object = scene.CreateGameObject("Tutorial");
        presenter = &object.AddComponent<FakePresenter>();
        return &object;
    }
    std::optional<TutorialModel> LoadScript() override { return script; }

    brindle::Scene scene;
    bool allowed = true;
    int created = 0;
    FakePresenter* presenter = nullptr;
    std::optional<TutorialModel> script;
};

class RecordingAttribution : public IAttributionReporter {
public:
    void TrackEvent(const std::string& name) override { events.push_back(name); }
    std::vector<std::string> events;
};

// Gold comes first because the gold shift looks at the first reward; the food behind it must not
// change the sum.
Mission missionWithGold(int id, int gold) {
    Mission mission;
    mission.Id = id;
    mission.Rewards = {{"Money", gold}, {"Food", 5}};
    return mission;
}

// Stages with the given checkpoints, and the two battles paying 50 and 80 gold first.
TutorialModel script(const std::vector<ETutorialCheckpointType>& checkpoints) {
    TutorialModel model;
    for (ETutorialCheckpointType checkpoint : checkpoints) model.Stages.push_back({.Checkpoint = checkpoint});
    model.Missions = {missionWithGold(901, 50), missionWithGold(902, 80)};
    return model;
}

TutorialModel plainScript(int stages) {
    return script(std::vector<ETutorialCheckpointType>(stages, ETutorialCheckpointType::None));
}

// The harness base supplies events, adapter and preferences and is built before the members, so
// the service initialiser may use them. The service is declared last because it is given the fakes
// above it.
class TutorialServiceTest : public ::testing::Test, protected testing::AnalyticsHarness {
protected:
    TutorialServiceTest() {
        backend.OnSaveTutorial = [this](const TutorialData& data, IBackendClient::Callback<> callback) {
            // The save is recorded before the error is returned, so saved counts attempts, failed
            // ones included. The callback runs at once, not on a later frame.
            saved.push_back(data);
            callback(saveError);
        };
        host.script = plainScript(32);
    }

    void nextStage(int stage, bool skip = false) {
        events.SendMessage(TutorialStatusEvent(ETutorialStatus::NextStage, stage, skip));
    }

    FakeBackendClient backend;
    RecordingAttribution attribution;
    FakeHost host;
    std::vector<TutorialData> saved;
    BackendError saveError;
    TutorialService service{events, host, adapter, backend, preferences, attribution};
};

TEST_F(TutorialServiceTest, ResumePointsComeFromTheOpenCheckpointBlock) {
    using C = ETutorialCheckpointType;
    const C N = C::None, S = C::Start, F = C::Finish;
    struct Case {
        std::vector<C> checkpoints;
        std::vector<int> resume;  // by stage
    };
    const std::vector<Case> cases = {
        {{N, S, N, F, N}, {0, 1, 1, 1, 4}}, {{S, N, S, N, F}, {0, 0, 2, 2, 2}},  // a new Start opens a new block
        {{S, F, S, F, N}, {0, 0, 2, 2, 4}},                                      // blocks back to back
        {{N, F, N, N, N}, {0, 1, 2, 3, 4}},  // a Finish without a Start changes nothing
        {{N, S, N, N, N}, {0, 1, 1, 1, 1}},  // an unclosed block lasts to the end
    };
    for (const Case& c : cases) {
        TutorialService fresh{events, host, adapter, backend, preferences, attribution};
        host.script = script(c.checkpoints);
        fresh.Initialize(TutorialData{});
        for (int stage = 0; stage < static_cast<int>(c.resume.size()); ++stage) {
            // The pointer difference is the index of the case, since c refers into cases.
            // ResumePoint is asked before the message and CheckpointNum after it, so the lookup
            // and the stored progress must agree. In the first case stage 3, the Finish, still
            // resumes at 1, and stage 4 at itself.
            EXPECT_EQ(fresh.ResumePoint(stage), c.resume[stage]) << "stage " << stage << " of case " << &c - &cases[0];
            nextStage(stage);
            EXPECT_EQ(fresh.CheckpointNum(), c.resume[stage]) << "after NextStage " << stage;
        }
    }
}

// Skipping stage 2 of 0 to 4 stores 3, so a restart does not bring the skipped stage back.
// Skipping 4 would store 5, which does not exist, so 4 is kept.
TEST_F(TutorialServiceTest, SkipSavesTheFollowingStageOrTheLastItself) {
    host.script = plainScript(5);
    service.Initialize(TutorialData{});
    nextStage(2, true);
    EXPECT_EQ(service.CheckpointNum(), 3);
    nextStage(4, true);
    EXPECT_EQ(service.CheckpointNum(), 4) << "past the last stage there is nothing to resume at";
}

// A flag opens its gate from its own stage onwards, and the gate stays open. At stage 4 the flags
// of stages 2 and 4 count, and the pause flag of stage 5 does not yet. OneShotOff works the other
// way: the shot is allowed before stage 6 and refused from there.
TEST_F(TutorialServiceTest, GatesFollowTheFlagsOfTheStagesPlayedSoFar) {
    TutorialModel model = plainScript(10);
    model.Stages[2].SpellsPanel = true;
    model.Stages[4].DamageOnDefenders = true;
    model.Stages[5].PauseButton = true;
    model.Stages[6].OneShotOff = true;
    model.Stages[8].AttackEnemiesOnWay = true;
    host.script = model;
    service.Initialize(TutorialData{});
    ASSERT_TRUE(host.presenter);

    struct Case {
        int stage;
        bool spells, damage, pause, attack, oneShot;
    };
    const std::vector<Case> cases = {
        {0, false, false, false, false, true}, {2, true, false, false, false, true},
        {4, true, true, false, false, true},   {5, true, true, true, false, true},
        {6, true, true, true, false, false},   {8, true, true, true, true, false},
        {40, true, true, true, true, false},  // a number past the script reads the whole script
    };
    for (const Case& c : cases) {
        // The stage is changed without a message, so the gates must ask the presenter for its
        // stage at the time of the call.
        host.presenter->stageNum = c.stage;
        EXPECT_EQ(service.CanUseSpells(), c.spells) << "stage " << c.stage;
        EXPECT_EQ(service.CanDamageOnDefenders(), c.damage) << "stage " << c.stage;
        EXPECT_EQ(service.CanUseTacticalPause(), c.pause) << "stage " << c.stage;
        EXPECT_EQ(service.CanAttackEnemiesOnWay(), c.attack) << "stage " << c.stage;
        EXPECT_EQ(service.CanUseOneShot(), c.oneShot) << "stage " << c.stage;
    }
    // The presenter's own answers are passed on.
    EXPECT_FALSE(service.CanPressButton("Any"));
    EXPECT_FALSE(service.CanPressSprite("Any"));
    EXPECT_TRUE(service.HasPlayingStage());
    EXPECT_EQ(service.GetTabToOpen(), "RosterMenuWeaponTab");
}

// The answers expected when no tutorial runs: presses and panels are not blocked and no gold is
// held back. CanUseOneShot is the exception among the gates, being false here although an early
// tutorial stage allows it.
void expectNoPresenterAnswers(const TutorialService& service) {
    EXPECT_FALSE(service.Showing);
    EXPECT_TRUE(service.CanUseSpells());
    EXPECT_TRUE(service.CanDamageOnDefenders());
    EXPECT_TRUE(service.CanUseTacticalPause());
    EXPECT_TRUE(service.CanAttackEnemiesOnWay());
    EXPECT_FALSE(service.CanUseOneShot());
    EXPECT_TRUE(service.CanPressSprite("Camp"));
    EXPECT_TRUE(service.CanPressButton("Play"));
    EXPECT_FALSE(service.HasPlayingStage());
    EXPECT_FALSE(service.HasWaitSpriteClick());
    EXPECT_FALSE(service.GetMissions().has_value());
    EXPECT_EQ(service.GetGoldShift(), 0);
    EXPECT_EQ(service.GetTabToOpen(), "");
}

TEST_F(TutorialServiceTest, AFinishedTutorialShowsNothingButStillSavesItsProgress) {
    // The first value is the finished mark, the second the saved stage. With the mark set no
    // object is created, but messages are still heard, so stage 40 becomes the resume point.
    service.Initialize(TutorialData{1, 31});
    EXPECT_EQ(host.created, 0);
    expectNoPresenterAnswers(service);
    events.SendMessage(TutorialStatusEvent(ETutorialStatus::Break));
    EXPECT_TRUE(saved.empty()) << "the progress did not change";
    nextStage(-1);  // stray numbers without a script to look them up in
    nextStage(40);
    EXPECT_EQ(service.CheckpointNum(), 40);
}

// Unlike a finished tutorial, a forbidden one ignores messages: stage 9 would otherwise differ
// from the saved 4 and cause a save.
TEST_F(TutorialServiceTest, WithoutTheBuildSwitchTheTutorialStaysOffAndHearsNothing) {
    host.allowed = false;
    service.Initialize(TutorialData{0, 4});
    EXPECT_EQ(host.created, 0);
    expectNoPresenterAnswers(service);
    nextStage(9);
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(adapter.Queue().empty());
}

TEST_F(TutorialServiceTest, AbsentProgressStartsTheTutorialFromTheBeginning) {
    service.Initialize(std::nullopt);
    ASSERT_TRUE(host.presenter);
    EXPECT_TRUE(service.Showing);
    EXPECT_EQ(host.presenter->setModelStage, 0);
    events.SendMessage(TutorialStatusEvent(ETutorialStatus::Start));
    ASSERT_EQ(saved.size(), 1u) << "nothing was kept yet, so the first save goes out";
    EXPECT_EQ(saved[0], (TutorialData{0, 0}));
}

TEST_F(TutorialServiceTest, TheResumePointGoesToTheBackendOnlyWhenItChanges) {
    host.script = script({ETutorialCheckpointType::None, ETutorialCheckpointType::Start, ETutorialCheckpointType::None,
                          ETutorialCheckpointType::Finish, ETutorialCheckpointType::None});
    service.Initialize(TutorialData{0, 1});
    EXPECT_EQ(host.presenter->setModelStage, 1);
    // Stages 1 to 3 form the block, so 2 and 3 both resume at 1, equal to the loaded progress.
    // Stage 4 lies outside it and brings the first change.
    nextStage(2);
    nextStage(3);
    EXPECT_TRUE(saved.empty()) << "inside the block the resume point stays 1";
    nextStage(4);
    // Set after the save for stage 4, so the failure hits the save caused by Finish. Break then
    // carries the same {1, 4} and sends nothing.
    saveError = "Server error";
    brindle::LogCapture log;
    events.SendMessage(TutorialStatusEvent(ETutorialStatus::Finish));
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Server error"));
    events.SendMessage(TutorialStatusEvent(ETutorialStatus::Break));
    EXPECT_EQ(saved, (std::vector<TutorialData>{{0, 4}, {1, 4}})) << "a failed save is not repeated until a change";
}

TEST_F(TutorialServiceTest, FinishEndsTheTutorialAndRemovesThePresenter) {
    service.Initialize(TutorialData{0, 0});
    ASSERT_TRUE(host.presenter);
    brindle::GameObject& object = host.presenter->GetGameObject();
    events.SendMessage(TutorialStatusEvent(ETutorialStatus::Finish));
    EXPECT_TRUE(object.IsDestroyed());
    expectNoPresenterAnswers(service);
    EXPECT_EQ(saved.back(), (TutorialData{1, 0}));
}

TEST_F(TutorialServiceTest, StagesAreReportedOnceEachAndTheLastToAttribution) {
    // Stages up to the stored 7 count as already reported, so 5 is passed over and does not lower
    // the number. Stage 8 is reported the first time and not the second. Stage 31 is reported too
    // and, being the last of 32, also goes to attribution.
    preferences.SetInt(TutorialService::REPORTED_STAGE_KEY, 7);
    service.Initialize(TutorialData{});
    nextStage(5);
    EXPECT_TRUE(adapter.Queue().empty());
    EXPECT_EQ(preferences.GetInt(TutorialService::REPORTED_STAGE_KEY), 7);
    EXPECT_EQ(service.CheckpointNum(), 5) << "the resume point moves all the same";

    nextStage(8);
    nextStage(8);
    nextStage(31);
    EXPECT_EQ(analyticsTitles(), (std::vector<std::string>{"Tutorial", "Tutorial"}));
    EXPECT_EQ(adapter.Queue().back().Dict["Stage"], 31);
    EXPECT_EQ(attribution.events, (std::vector<std::string>{"Tutorial finished"}));
    EXPECT_EQ(preferences.GetInt(TutorialService::REPORTED_STAGE_KEY), 31);
}

TEST_F(TutorialServiceTest, TheGoldShiftHoldsBackTheRewardsOfTheBattlesStillToCome) {
    service.Initialize(TutorialData{});
    ASSERT_TRUE(host.presenter);
    // The two battles pay 50 and 80. Up to stage 2 both are still ahead, 50 + 80 = 130; from 3 to
    // 20 the second remains, 80; from 21 on nothing is held back.
    const std::vector<std::pair<int, int>> cases = {{0, 130}, {2, 130}, {3, 80}, {10, 80}, {20, 80}, {21, 0}, {31, 0}};
    for (const auto& [stage, shift] : cases) {
        host.presenter->stageNum = stage;
        EXPECT_EQ(service.GetGoldShift(), shift) << "stage " << stage;
    }
    EXPECT_EQ(service.GetMission(902)->Rewards[0].Count, 80);
    EXPECT_FALSE(service.GetMission(1).has_value());
}

TEST_F(TutorialServiceTest, TheGoldShiftTakesOnlyFirstRewardsInGold) {
    // The first battle has its gold in second place, so the 40 does not count. Cutting the list to
    // one mission removes the second battle, which must then read as 0 rather than reach past the
    // end.
    host.script->Missions[0].Rewards = {{"Food", 50}, {"Money", 40}};
    host.script->Missions.resize(1);
    service.Initialize(TutorialData{});
    ASSERT_TRUE(host.presenter);
    host.presenter->stageNum = 0;
    EXPECT_EQ(service.GetGoldShift(), 0);
    host.presenter->stageNum = 10;
    EXPECT_EQ(service.GetGoldShift(), 0) << "no second battle in the script";
}

TEST_F(TutorialServiceTest, AnUnreadableScriptOrASavedStageOutsideItLeavesTheGameGoing) {
    host.script.reset();
    service.Initialize(TutorialData{});
    EXPECT_EQ(host.created, 1);
    EXPECT_TRUE(host.presenter->GetGameObject().IsDestroyed());
    expectNoPresenterAnswers(service);

    TutorialService other{events, host, adapter, backend, preferences, attribution};
    host.script = plainScript(4);
    // Opened after the first service has failed, so that failure cannot satisfy the check below.
    // Saved stage 9 lies outside the 4 stages and falls back to 0.
    brindle::LogCapture log;
    other.Initialize(TutorialData{0, 9});
    EXPECT_TRUE(other.Showing);
    EXPECT_EQ(host.presenter->setModelStage, 0);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Balance/Tutorial"));
}

TEST(TutorialModelTest, AFaultNamesTheScriptAndThePlace) {
    struct Case {
        std::string text;
        std::string place;
    };
    // Places count from 0, so the second stage is Stages[1]. The rows cover an unknown trigger
    // name, a number where a flag belongs, a list with one mission, and text that breaks off, for
    // which a line is named instead of a field.
    const std::vector<Case> cases = {
        {R"({"Stages": [{}, {"Trigger": "Sometime"}], "Missions": [{}, {}]})", "Stages[1].Trigger"},
        {R"({"Stages": [{"Pause": 1}], "Missions": [{}, {}]})", "Stages[0].Pause"},
        {R"({"Stages": [], "Missions": [{}]})", "Missions"},
        {R"({"Stages": [}")", "line 1"},
    };
    for (const Case& c : cases) {
        brindle::LogCapture log;
        EXPECT_FALSE(TutorialModel::Parse(c.text).has_value()) << c.text;
        EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Balance/Tutorial")) << c.text;
        EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, c.place)) << c.text;
    }
    // An enumeration may be given by number or by name, 4 being Town here, and a field left out
    // takes its default.
    const auto model =
        TutorialModel::Parse(R"({"Stages": [{"Trigger": 4, "ClickType": "Sprite"}], "Missions": [{}, {}]})");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Stages[0].Trigger, ETutorialTrigger::Town);
    EXPECT_EQ(model->Stages[0].ClickType, ETutorialClickType::Sprite);
    EXPECT_EQ(model->Stages[0].Checkpoint, ETutorialCheckpointType::None);
}

}  // namespace
}  // namespace brindlemark
