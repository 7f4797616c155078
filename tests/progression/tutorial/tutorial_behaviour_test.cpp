#include "progression/tutorial/tutorial_behaviour.hpp"

#include "battle/i_battle_starter.hpp"
#include "engine/anim/anim_types.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tutorial_button_event.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/progression_types.hpp"
#include "progression/tutorial/tutorial_popup_text_behaviour.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/support/stage.hpp"
#include "ui/ui_types.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

using Click = ETutorialClickType;
using Trigger = ETutorialTrigger;

// Keeps the ids of the missions it is asked to start, in call order, and starts no battle.
class RecordingStarter : public IBattleStarter {
public:
    void StartBattle(const Mission& mission) override { started.push_back(mission.Id); }
    std::vector<int> started;
};

// The game's tutorial canvas over a screen stack, with a script made by each test.
class TutorialBehaviourTest : public ::testing::Test, protected testing::AnalyticsHarness {
protected:
    // The clock and the models come from the AnalyticsHarness base, which is constructed before
    // the members, so the screen stack can already take the clock here.
    TutorialBehaviourTest()
        : stage(testing::Stage::WithGameAssets([](brindle::TypeRegistry& r) {
              brindle::registerAnimTypes(r);
              registerProgressionTypes(r);
              registerUiTypes(r);
          })),
          resources(stage->Assets()),
          texts(resources),
          screens(stage->Services()),
          ui(stage->Events, clock, screens) {
        texts.LoadLocalization("ru");
        brindle::Container& c = stage->Container;
        c.BindInstance(ui);
        c.BindInstance<ITimeService>(clock);
        c.BindInstance(texts);
        c.BindInstance(models);
        c.BindInstance<IBattleStarter>(starter);
        c.BindInstance(input);
        // The bindings come before Build, and Build before the canvas is instantiated, because the
        // canvas's components get their services from this container.
        c.Build();
        std::string error;
        // A constructor cannot use the ASSERT macros, since they return from the function.
        // Failures are therefore recorded with EXPECT, and the null checks let construction go on.
        const auto prototype = stage->Loader().Load("Prefabs/UI/TutorialCanvas", &error);
        EXPECT_TRUE(prototype) << error;
        if (prototype) stage->Loader().Instantiate(*prototype, stage->Scene);
        const auto found = stage->Scene.FindComponents<TutorialBehaviour>();
        EXPECT_EQ(found.size(), 1u);
        // Points into the scene, which owns the component. It is null when the template did not
        // load or holds no presenter.
        tutorial = found.empty() ? nullptr : found.front();
        // Two missions with distinct ids, so a test can tell from the recorded id that the first
        // one was started.
        script.Missions = {Mission{.Id = 9001}, Mission{.Id = 9002}};
        statuses.Subscribe<TutorialStatusEvent>([this](const TutorialStatusEvent& e) {
            seen.push_back(e.Status);
            return true;
        });
    }

    // A moment reported before (by an earlier case) plays the first stage at once.
    void start(bool timeRunning = true) {
        // The stage list must be filled before this call. Index 0 puts the presenter back at the
        // first stage, which lets a loop of cases reuse one canvas.
        tutorial->SetModel(script, 0);
        // Set before Start, because Start may play a stage at once and a pausing stage notes the
        // state of the clock it finds.
        clock.SetActive(timeRunning);
        bus().SendMessage(TutorialStatusEvent(ETutorialStatus::Start));
    }
    void moment(Trigger trigger) { bus().SendMessage(TutorialTriggerEvent(trigger)); }
    // Goes straight onto the bus and carries no pointer position; a test that cares where the tap
    // landed must set the mouse first.
    void tap(Click type, const std::string& subject = "") { bus().SendMessage(TutorialButtonEvent(type, subject)); }
    void frame() { stage->Scene.Tick(1.0f / 60.0f); }
    EventService& bus() { return stage->Events; }
    // Accepts an unset reference and then gives false. ActiveSelf is the object's own flag, so a
    // hidden parent does not change the answer.
    bool shown(const brindle::Ref<brindle::GameObject>& object) const { return object && object->ActiveSelf(); }
    bool lockShown() const { return tutorial->LockBackground->GetGameObject().ActiveSelf(); }

    std::unique_ptr<testing::Stage> stage;
    brindle::TextResources resources;
    LocalizationService texts;
    UiFactory screens;
    UiService ui;
    RecordingStarter starter;
    brindle::Input input;
    TutorialBehaviour* tutorial = nullptr;
    TutorialModel script;
    SubscriptionHolder statuses{stage->Events};
    std::vector<ETutorialStatus> seen;
};

TEST_F(TutorialBehaviourTest, TheTemplateHoldsEveryPartAndStartsCleared) {
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->GetGameObject().Name(), "Tutorial");
    // The later tests dereference these parts without checking them, so a part missing from the
    // template shows up here by name.
    EXPECT_TRUE(tutorial->BacklightRectButton && tutorial->BacklightArrow && tutorial->BacklightFade &&
                tutorial->LockBackground && tutorial->SubjectPanel && tutorial->MissClick && tutorial->PopupText);
    EXPECT_FALSE(lockShown());
    EXPECT_FALSE(shown(tutorial->MissClick));
    EXPECT_FALSE(tutorial->PopupText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(clock.Active()) << "time stays stopped until start-up resumes it";
}

TEST_F(TutorialBehaviourTest, StartPlaysTheFirstBattleAndTheMomentReportedBeforeIt) {
    script.Stages = {{.Trigger = Trigger::BeforeBattle, .ClickType = Click::Background, .FirstMission = true},
                     {.Trigger = Trigger::EnemiesCame, .ClickType = Click::Background}};
    // start() is not used here because the moment has to arrive between SetModel and the Start
    // status. Start then plays stage 0 from the remembered BeforeBattle, and its FirstMission flag
    // starts mission 9001. After the tap, stage 1 stays idle because the remembered moment is not
    // EnemiesCame.
    tutorial->SetModel(script, 0);
    moment(Trigger::BeforeBattle);
    EXPECT_FALSE(tutorial->HasPlayingStage()) << "nothing plays before the start";
    bus().SendMessage(TutorialStatusEvent(ETutorialStatus::Start));
    EXPECT_EQ(starter.started, std::vector<int>{9001});
    EXPECT_TRUE(tutorial->HasPlayingStage());
    tap(Click::Background);
    EXPECT_EQ(tutorial->GetStageNum(), 1);
    EXPECT_FALSE(tutorial->HasPlayingStage()) << "stage 1 waits for its own moment";
    moment(Trigger::EnemiesCame);
    EXPECT_TRUE(tutorial->HasPlayingStage());
}

TEST_F(TutorialBehaviourTest, APauseStageGivesBackTheTimeItFound) {
    struct Case {
        bool runningBefore;
        bool restartedMeanwhile;  // a backend call that ends under the stage switches time on
        bool runningAfter;
    };
    // The last row is the telling one: time stood still before the stage, something switched it on
    // meanwhile, and it runs afterwards. The stage therefore gives back the latest state asked
    // for, not simply the one it found first.
    const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, true}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.runningBefore << c.restartedMeanwhile);
        // The Town stage is there so that the tap does not finish the tutorial; it stays idle
        // because the last moment was StartWave.
        script.Stages = {{.Trigger = Trigger::StartWave, .ClickType = Click::Background, .Pause = true},
                         {.Trigger = Trigger::Town, .ClickType = Click::Background}};
        start(c.runningBefore);
        moment(Trigger::StartWave);
        ASSERT_TRUE(tutorial->HasPlayingStage());
        EXPECT_FALSE(clock.Active());
        if (c.restartedMeanwhile) {
            clock.SetActive(true);
            // Switching the clock on takes effect at first. The stage stops it again during its
            // own update, so a frame must pass before the check.
            frame();
            EXPECT_FALSE(clock.Active()) << "the stage keeps game time stopped while it plays";
        }
        tap(Click::Background);
        EXPECT_EQ(clock.Active(), c.runningAfter);
    }
}

TEST_F(TutorialBehaviourTest, AWrongKindOfTapShowsTheMissClickMarkerAndTheStageStays) {
    script.Stages = {{.Trigger = Trigger::EnemiesCame, .ClickType = Click::TowerFloor, .Subject = "BowFloorSelector"},
                     {.Trigger = Trigger::Town, .ClickType = Click::Background}};
    start();
    moment(Trigger::EnemiesCame);
    // The stage waits for a TowerFloor tap and gets a Sprite one, so the stage number stays 0. The
    // matching kind and subject below move it to 1.
    tap(Click::Sprite, "TowerButton");
    EXPECT_TRUE(shown(tutorial->MissClick));
    EXPECT_EQ(tutorial->GetStageNum(), 0);
    EXPECT_TRUE(tutorial->HasPlayingStage());

    tap(Click::TowerFloor, "BowFloorSelector");
    EXPECT_EQ(tutorial->GetStageNum(), 1);
}

// The marker has been hidden since the canvas was made: the canvas's first layout of it must not put it back at
// its anchors, in the middle of the screen.
TEST_F(TutorialBehaviourTest, TheMissClickMarkerStandsWhereTheWrongTapLanded) {
    script.Stages = {{.Trigger = Trigger::Town, .ClickType = Click::Sprite, .Subject = "TowerButton"}};
    start();
    moment(Trigger::Town);
    // The tap message has no coordinates, so the marker takes its place from the pointer. The
    // mouse must be down at (300, 200) before the tap is sent.
    input.MouseDown(300.0f, 200.0f);
    tap(Click::Background);
    brindle::GameObject& marker = *tutorial->MissClick;
    ASSERT_TRUE(marker.ActiveSelf());
    const brindle::Vector3 placed = marker.GetTransform().Position();
    EXPECT_EQ(placed.x, 300.0f);
    // Laying out from the root repeats what the canvas does on its first pass. The position was
    // read beforehand, so a marker pulled back to its anchors would differ from it.
    brindle::LayoutRebuilder::LayoutSubtree(tutorial->GetGameObject().GetTransform().Root());
    EXPECT_EQ(marker.GetTransform().Position().x, placed.x);
    EXPECT_EQ(marker.GetTransform().Position().y, placed.y);
}

TEST_F(TutorialBehaviourTest, TheLockCoversBackgroundAndButtonStagesAtItsAlpha) {
    // A stage finds its highlight target by object name, so this object has to exist before a case
    // that names "MapButton" plays.
    brindle::GameObject& button = stage->Scene.CreateGameObject("MapButton");
    button.AddComponent<brindle::RectTransform>();
    struct Case {
        Click click;
        std::string backlight;
        bool exception;
        bool locked;
        float alpha;
    };
    // In the second row the overlay exception keeps the lock active but with alpha 0, so it covers
    // the screen without darkening it. The two battle kinds show no lock, and their alpha column
    // is not read.
    const Case cases[] = {{Click::Background, "", false, true, TutorialBehaviour::LOCK_ALPHA},
                          {Click::Background, "MapButton", true, true, 0.0f},
                          {Click::Button, "MapButton", false, true, TutorialBehaviour::LOCK_ALPHA},
                          {Click::TowerFloor, "", false, false, 0.0f},
                          {Click::BattleSector, "", false, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.click));
        script.Stages = {{.Backlight = c.backlight,
                          .Trigger = Trigger::Town,
                          .ClickType = c.click,
                          .BacklightSubjectOverlayException = c.exception},
                         {.Trigger = Trigger::Quests, .ClickType = Click::Background}};
        start();
        // From the second case on, Start has already played the stage, because Town is still the
        // remembered moment. Reporting it again must leave the stage playing.
        moment(Trigger::Town);
        ASSERT_TRUE(tutorial->HasPlayingStage());
        EXPECT_EQ(lockShown(), c.locked);
        if (c.locked) {
            EXPECT_NEAR(tutorial->LockBackground->Tint.a, c.alpha, 1e-6f);
        }
        // Sent without a subject: these stages name none, so the right kind of tap is enough to
        // end them, even for the highlighted button.
        tap(c.click);
        EXPECT_EQ(tutorial->GetStageNum(), 1);
        EXPECT_FALSE(lockShown());
    }
}

TEST_F(TutorialBehaviourTest, AnAbsentHighlightTargetIsLoggedAndItsStageSkipped) {
    script.Stages = {{.Backlight = "Nowhere", .Trigger = Trigger::Town, .ClickType = Click::Button},
                     {.Trigger = Trigger::MissionsMap, .ClickType = Click::Background}};
    start();
    // Captures from here on, so the error found below was logged by the moment that tried to play
    // the stage and not by the set-up.
    brindle::LogCapture log;
    moment(Trigger::Town);
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Backlight Nowhere don't exist!"));
    // The skipped stage counts as done and leaves no lock behind, which would otherwise block a
    // player who has nothing to tap. Stage 1 then waits for MissionsMap.
    EXPECT_EQ(tutorial->GetStageNum(), 1);
    EXPECT_FALSE(tutorial->HasPlayingStage());
    EXPECT_FALSE(lockShown());
}

TEST_F(TutorialBehaviourTest, ATapWhileTheTrainerTalksOnlyCompletesTheText) {
    script.Stages = {{.Text = "tutorial-stage-2", .Trigger = Trigger::StartWave, .ClickType = Click::Background},
                     {.Trigger = Trigger::Town, .ClickType = Click::Background}};
    start();
    moment(Trigger::StartWave);
    ASSERT_TRUE(tutorial->IsWritingText());
    // While the text is being written, sector taps are filtered out too, although this stage waits
    // for a Background tap.
    EXPECT_TRUE(tutorial->HasSkipSectorClick("Sector1"));
    moment(Trigger::Town);
    EXPECT_EQ(tutorial->LastTrigger(), Trigger::StartWave) << "moments are dropped while the trainer talks";

    // The first tap fills in the rest of the line and keeps stage 0; the second, with the text
    // complete, ends it. The number goes from 0 to 1 on the second tap, not the first.
    tap(Click::Background);
    EXPECT_FALSE(tutorial->IsWritingText());
    EXPECT_EQ(tutorial->PopupText->PopupText->GetText(), texts.Localize("tutorial-stage-2"));
    EXPECT_EQ(tutorial->GetStageNum(), 0);
    tap(Click::Background);
    EXPECT_EQ(tutorial->GetStageNum(), 1);
}

TEST_F(TutorialBehaviourTest, AStageWithoutMomentFollowsAtOnceWhenItsConditionHolds) {
    // One tap carries the script from stage 0 to stage 2. Stage 1 has no moment and no click to
    // wait for, so it sends its tab status and ends at once. Stage 2 is held by its condition, and
    // the free stage 3 behind it is not reached.
    script.Stages = {
        {.Trigger = Trigger::Town, .ClickType = Click::Background},
        {.Trigger = Trigger::None, .ClickType = Click::None, .TabToOpen = "RosterMenuWeaponTab"},
        {.Trigger = Trigger::None, .ClickType = Click::Background, .Condition = ETutorialConditionType::RifleFloor},
        {.Trigger = Trigger::None, .ClickType = Click::Background}};
    start();
    moment(Trigger::Town);
    tap(Click::Background);
    EXPECT_EQ(tutorial->GetStageNum(), 2) << "stage 1 played and ended at once";
    EXPECT_FALSE(tutorial->HasPlayingStage()) << "a RifleFloor condition never holds";
    // Other statuses are collected as well, so the tab status is searched for and not expected in
    // a fixed place.
    EXPECT_NE(std::find(seen.begin(), seen.end(), ETutorialStatus::OpenWeaponTab), seen.end());
    moment(Trigger::Quests);
    EXPECT_FALSE(tutorial->HasPlayingStage());
}

TEST_F(TutorialBehaviourTest, AHighlightedWidgetIsFramedLiftedAboveTheLockAndPressedByTheTap) {
    brindle::GameObject& hud = stage->Scene.CreateGameObject("Hud");
    hud.AddComponent<brindle::Canvas>();
    hud.AddComponent<brindle::RectTransform>();
    // The siblings before and after give the button index 1 of 3. If it were merely appended on
    // its return it would land at index 2, so the check below can tell restoring from appending.
    stage->Scene.CreateGameObject("Before", &hud).AddComponent<brindle::RectTransform>();
    brindle::GameObject& map = stage->Scene.CreateGameObject("MapButton", &hud);
    map.AddComponent<brindle::RectTransform>().SizeDelta = {200, 100};
    stage->Scene.CreateGameObject("After", &hud).AddComponent<brindle::RectTransform>();
    int presses = 0;
    map.AddComponent<brindle::Button>().OnClick.AddListener([&presses] { ++presses; });
    script.Stages = {{.Backlight = "MapButton", .Trigger = Trigger::Town, .ClickType = Click::Button},
                     {.Trigger = Trigger::MissionsMap, .ClickType = Click::Background}};
    start();
    moment(Trigger::Town);

    EXPECT_TRUE(tutorial->BacklightingActive());
    EXPECT_TRUE(tutorial->BacklightRectButton->GetGameObject().ActiveSelf());
    // The frame is 30 units larger than the widget in each direction: 200 + 30 = 230 wide and 100
    // + 30 = 130 high.
    EXPECT_EQ(tutorial->BacklightRectButton->SizeDelta.x, 230.0f);
    EXPECT_EQ(tutorial->BacklightRectButton->SizeDelta.y, 130.0f);
    EXPECT_EQ(map.GetTransform().Parent(), &tutorial->SubjectPanel->GetGameObject().GetTransform());
    EXPECT_FALSE(tutorial->CanPressButton("ShopButton"));
    EXPECT_TRUE(tutorial->CanPressButton("MapButton"));

    // The subject is the frame's name and not the widget's, and the button itself is never pressed
    // here. The single press counted comes from the presenter invoking the widget's click
    // handlers.
    tap(Click::Button, "BacklightRect");
    EXPECT_EQ(presses, 1) << "the tutorial runs the widget's own handlers";
    EXPECT_EQ(tutorial->GetStageNum(), 1);
    EXPECT_EQ(map.GetTransform().Parent(), &hud.GetTransform());
    EXPECT_EQ(map.GetTransform().SiblingIndex(), 1);
    EXPECT_FALSE(tutorial->BacklightRectButton->GetGameObject().ActiveSelf());
}

// A screen opened in the frame of the moment (the missions map placing its missions) has not been laid out yet:
// the frame goes where the canvas puts the widget, and the lifted widget stays there.
TEST_F(TutorialBehaviourTest, TheFrameFindsAWidgetOfAScreenThatHasJustOpened) {
    std::string error;
    // The panel starts inactive, so resizing the canvas to 1920 by 1080 happens while it is
    // hidden. It is switched on just before the stage plays, with no frame in between, which
    // leaves its rectangles without a layout.
    const auto prototype = stage->Loader().Parse("Test/Map", R"({"name": "Hud", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "MapPanel", "active": false, "components": [{"type": "RectTransform", "AnchoredPosition": [300, 100],
            "SizeDelta": [1000, 600]}], "children": [
            {"name": "FastBattle", "components": [{"type": "RectTransform", "AnchoredPosition": [-200, 50],
                "SizeDelta": [60, 60]}]}]}]})",
                                                 &error);
    ASSERT_TRUE(prototype) << error;
    brindle::GameObject* hud = stage->Loader().Instantiate(*prototype, stage->Scene);
    ASSERT_NE(hud, nullptr);
    hud->GetComponent<brindle::Canvas>()->ScreenResized(1920, 1080);
    brindle::GameObject& panel = hud->GetTransform().Children().front()->GetGameObject();
    brindle::GameObject& battle = panel.GetTransform().Children().front()->GetGameObject();
    panel.SetActive(true);
    script.Stages = {{.Backlight = "FastBattle", .Trigger = Trigger::MissionsMap, .ClickType = Click::Button}};
    start();
    moment(Trigger::MissionsMap);

    const brindle::Vector3 frame = tutorial->BacklightRectButton->GetTransform().Position();
    // Screen centre plus the panel's offset plus the widget's own: 960 + 300 - 200 = 1060 across
    // and 540 + 100 + 50 = 690 up.
    EXPECT_EQ(frame.x, 960.0f + 300.0f - 200.0f);
    EXPECT_EQ(frame.y, 540.0f + 100.0f + 50.0f);
    EXPECT_EQ(battle.GetTransform().Parent(), &tutorial->SubjectPanel->GetGameObject().GetTransform());
    // The widget now has a different parent, so its world rectangle is compared by its centre: x
    // plus half the width must still be the frame's x.
    const brindle::Rect lifted = battle.GetComponent<brindle::RectTransform>()->WorldRect();
    EXPECT_EQ(lifted.x + lifted.width * 0.5f, frame.x);
    EXPECT_EQ(lifted.y + lifted.height * 0.5f, frame.y);
}

TEST_F(TutorialBehaviourTest, TheLastStageEndsTheTutorialWhoseObjectGoesAtTheEndOfTheFrame) {
    script.Stages = {{.Trigger = Trigger::Town, .ClickType = Click::Background}};
    SubscriptionHolder service{bus()};
    // As the tutorial service does on Finish: destroy the presenter's object from inside its own handler chain.
    service.Subscribe<TutorialStatusEvent>([this](const TutorialStatusEvent& e) {
        if (e.Status == ETutorialStatus::Finish) tutorial->GetGameObject().Destroy();
        return true;
    });
    start();
    moment(Trigger::Town);
    tap(Click::Background);
    EXPECT_EQ(seen.back(), ETutorialStatus::Finish);
    // Destroy marks the object at once but removes it at the end of the frame, so the presenter
    // can still be read here and can finish the handler it was destroyed from.
    EXPECT_TRUE(tutorial->GetGameObject().IsDestroyed());
    EXPECT_FALSE(tutorial->HasPlayingStage());
    // After this frame the object is gone and the tutorial pointer must not be dereferenced, which
    // is why the last check searches the scene.
    frame();
    tap(Click::Background);  // nobody listens any more
    moment(Trigger::Town);
    EXPECT_TRUE(stage->Scene.FindComponents<TutorialBehaviour>().empty());
}

TEST_F(TutorialBehaviourTest, TheBattleTapFiltersFollowTheStage) {
    script.Stages = {{.Trigger = Trigger::EnemiesCame, .ClickType = Click::BattleSector, .Subject = "Sector3"},
                     {.Trigger = Trigger::EnemiesCame, .ClickType = Click::AllTowerFloors},
                     {.Trigger = Trigger::EnemiesCame, .ClickType = Click::Background, .AttackEnemiesOnWay = true}};
    start();
    // StartWave does not match stage 0, so no stage plays yet. Both filters still drop taps, even
    // one on Sector3, which the coming stage will ask for.
    moment(Trigger::StartWave);
    EXPECT_TRUE(tutorial->HasSkipSectorClick("Sector3")) << "right after a wave starts";
    EXPECT_TRUE(tutorial->HasSkipFloorClick("BowFloorSelector"));
    moment(Trigger::EnemiesCame);
    ASSERT_TRUE(tutorial->HasPlayingStage());
    EXPECT_TRUE(tutorial->HasWaitSectorClick());
    EXPECT_FALSE(tutorial->HasSkipSectorClick("Sector3"));
    EXPECT_TRUE(tutorial->HasSkipSectorClick("Sector1"));
    EXPECT_FALSE(tutorial->HasSkipFloorClick("BowFloorSelector")) << "the floor that the awaited sector tap sends";

    tap(Click::BattleSector, "Sector3");
    moment(Trigger::EnemiesCame);
    EXPECT_EQ(tutorial->GetStageNum(), 1);
    EXPECT_FALSE(tutorial->HasSkipFloorClick("BowFloorSelector")) << "any floor will do";
    // An AllTowerFloors stage accepts a TowerFloor tap although the two kinds differ, and the
    // floor's name does not matter.
    tap(Click::TowerFloor, "RifleFloorSelector");
    EXPECT_EQ(tutorial->GetStageNum(), 2);
    // Stage 2 carries AttackEnemiesOnWay, and with the script there neither sector nor floor taps
    // are dropped, although the stage waits for a Background tap.
    EXPECT_FALSE(tutorial->HasSkipSectorClick("Sector1"));
    EXPECT_FALSE(tutorial->HasSkipFloorClick("BowFloorSelector"));
}

}  // namespace
}  // namespace brindlemark
