/*
 * Tests the battle panel by calling its button methods and sending battle, wave, tutorial and
 * tower health messages, then reading back its widgets and game time. The fixture builds the
 * panel's object tree in code and gives it fakes for the battle finisher and the tutorial. Tests
 * open a battle with start(), step time with frame() and close the battle with end(). Finisher
 * calls, pause messages and tutorial breaks land in one list, so their order can be checked.
 */
#include "ui/battle/battle_panel_behaviour.hpp"

#include "battle/i_battle_finisher.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/e_battle_state.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/tactical_pause_event.hpp"
#include "foundation/events/tower_health_changed_event.hpp"
#include "foundation/events/tutorial_status_event.hpp"
#include "foundation/events/wave_destroyed_event.hpp"
#include "foundation/factories/external_template_factory.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "foundation/services/i_tutorial_state.hpp"
#include "foundation/services/time_service.hpp"
#include "tests/support/stage.hpp"
#include "ui/battle/battle_banner_behaviour.hpp"
#include "ui/battle/health_panel_behaviour.hpp"
#include "ui/ui_types.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Records the calls in the order they came; the fixture adds the pause messages among them.
class RecordingFinisher : public IBattleFinisher {
public:
    void StopBattle() override { calls.push_back("stop"); }
    void LeaveBattle() override { calls.push_back("leave"); }
    std::vector<std::string> calls;
};

// One object behind both tutorial interfaces. Tests change the two fields directly, which tells
// the panel nothing; a test that needs a reaction sends a TutorialStatusEvent.
class Tutorial : public ITutorialGate, public ITutorialState {
public:
    bool CanUseTacticalPause() const override { return pauseAllowed; }
    bool CanAttackEnemiesOnWay() const override { return true; }
    bool CanUseOneShot() const override { return false; }
    bool CanPressSprite(const std::string&) const override { return true; }
    bool CanPressButton(const std::string&) const override { return true; }
    bool HasPlayingStage() const override { return false; }
    bool HasWaitSpriteClick() const override { return false; }
    bool IsShowing() const override { return showing; }

    bool pauseAllowed = true;
    bool showing = false;
};

// The panel in code with the objects the scene gives it; banners are copied from an inactive template.
class BattlePanelBehaviourTest : public ::testing::Test {
protected:
    // Order matters here: services are bound before Build, the container is built before the panel
    // is added, and the panel's references are set before BringToLife, so it does not come to life
    // with empty fields.
    BattlePanelBehaviourTest()
        : stage(std::make_unique<testing::Stage>(std::vector<testing::Stage::File>{},
                                                 [](brindle::TypeRegistry& r) { registerUiTypes(r); })),
          time(stage->Scene.GetTime()),
          templates(stage->Services()) {
        brindle::Container& c = stage->Container;
        c.BindInstance<ITimeService>(time);
        c.BindInstance(templates);
        c.BindInstance<IBattleFinisher>(finisher);
        c.BindInstance<ITutorialGate>(tutorial);
        c.BindInstance<ITutorialState>(tutorial);
        c.Build();

        brindle::GameObject& root = stage->Scene.CreateUnderConstruction("BattlePanel", nullptr);
        root.AddComponent<brindle::RectTransform>();
        panel = &root.AddComponent<BattlePanelBehaviour>();
        panel->CountdownTimer = &element("Countdown", root);
        panel->CountdownTimerText = &element("Text", *panel->CountdownTimer.Get()).AddComponent<brindle::Text>();
        brindle::GameObject& waves = element("Waves", root);
        panel->BannerGroup = &waves;
        brindle::GameObject& banner = element("BannerTemplate", waves);
        banner.AddComponent<brindle::Image>();
        panel->BannerTemplate = &banner.AddComponent<BattleBannerBehaviour>();
        banner.SetActive(false);
        brindle::GameObject& health = element("HealthPanel", root);
        panel->HealthPanel = &health.AddComponent<HealthPanelBehaviour>();
        panel->HPText = &element("HPText", health).AddComponent<brindle::Text>();
        panel->BrighterHPBar = &element("Flash", health);
        panel->PauseBack = &element("PauseBack", root).AddComponent<brindle::Image>();
        panel->PauseBack.Get()->GetGameObject().GetComponent<brindle::RectTransform>()->SizeDelta = {120, 120};
        panel->PauseButton = &element("PauseButton", root).AddComponent<brindle::Image>();
        panel->MenuButton = &element("MenuButton", root).AddComponent<brindle::Image>();
        panel->Pause = "Pause";
        panel->Unpause = "Unpause";
        panel->PauseBackPause = "BackPause";
        panel->PauseBackUn = "BackUn";
        using Slot = std::pair<const char*, brindle::Ref<brindle::GameObject>*>;
        // Each slot pairs a name with the address of one of the panel's reference fields. Starting
        // hidden makes a later shown() the panel's own doing.
        for (auto [name, ref] :
             {Slot{"Menu", &panel->MenuObject}, Slot{"PauseText", &panel->PauseText},
              Slot{"LeaveWindow", &panel->LeaveWindowObject}, Slot{"ThreeButtons", &panel->ThreeButtons}}) {
            *ref = &element(name, root);
            ref->Get()->SetActive(false);
        }
        panel->MenuButton.Get()->GetGameObject().SetActive(false);
        stage->Scene.BringToLife(root);
        watch.Subscribe<TacticalPauseEvent>([this](const TacticalPauseEvent& e) {
            finisher.calls.push_back(e.State ? "pause on" : "pause off");
            return true;
        });
        // Only Break is recorded; the NextStage messages the tests send themselves stay out of the
        // list.
        watch.Subscribe<TutorialStatusEvent>([this](const TutorialStatusEvent& e) {
            if (e.Status == ETutorialStatus::Break) finisher.calls.push_back("tutorial break");
            return true;
        });
        frame();
    }

    brindle::GameObject& element(const std::string& name, brindle::GameObject& parent) {
        brindle::GameObject& go = stage->Scene.CreateUnderConstruction(name, &parent);
        go.AddComponent<brindle::RectTransform>();
        return go;
    }

    void frame(float dt = 0.02f) { stage->Scene.Tick(dt); }
    // The vector constructor takes a count, so start(3) sends three null wave pointers. These
    // tests need only the number of waves, not their contents.
    void start(int waves) {
        stage->Events.SendMessage(
            BattleStateChangeEvent(EBattleState::Started, std::vector<std::shared_ptr<EnemyWave>>(waves)));
    }
    void end(EBattleState state) { stage->Events.SendMessage(BattleStateChangeEvent(state, {})); }
    // Reads the object's own active flag, not its parents', and counts a missing object as not
    // shown.
    bool shown(const brindle::GameObject* object) const { return object && object->ActiveSelf(); }
    // For references to components, which reach their object through GetGameObject(). A reference
    // to a GameObject has to be passed as ref.Get() to land in the overload above.
    template <typename T>
    bool shown(const brindle::Ref<T>& ref) const {
        return ref.Get() && ref.Get()->GetGameObject().ActiveSelf();
    }
    std::string countdownText() const { return panel->CountdownTimerText.Get()->Content; }

    // Declared first because time, templates and watch are initialised from it; as members are
    // destroyed in reverse order, it also outlives them.
    std::unique_ptr<testing::Stage> stage;
    TimeService time;
    ExternalTemplateFactory templates;
    RecordingFinisher finisher;
    Tutorial tutorial;
    BattlePanelBehaviour* panel = nullptr;
    SubscriptionHolder watch{stage->Events};
};

// 125.7 s is 2 min and 5.7 s, and the fraction is cut, giving 02:05. Likewise 59.99 stays 00:59
// instead of rounding up to 01:00, and a negative rest shows as 00:00.
TEST_F(BattlePanelBehaviourTest, CountdownShowsMinutesAndSecondsLeftTruncated) {
    struct Case {
        float left;
        const char* text;
    };
    for (const Case& c : {Case{125.7f, "02:05"}, Case{600.0f, "10:00"}, Case{59.99f, "00:59"}, Case{0.4f, "00:00"},
                          Case{-1.0f, "00:00"}}) {
        EXPECT_EQ(BattlePanelBehaviour::FormatCountdown(c.left), c.text) << c.left;
    }
}

// The countdown starts at 600 s, so five frames of 0.25 s leave 598.75. Steps of 0.25 are exact in
// binary floating point, so thousands of subtractions add no rounding error and the end falls on a
// predictable frame.
TEST_F(BattlePanelBehaviourTest, TheCountdownsEndLosesTheBattleOnceAndAPauseHoldsIt) {
    start(3);
    EXPECT_TRUE(shown(panel->CountdownTimer.Get()));
    for (int i = 0; i < 5; ++i) frame(0.25f);
    // The text is a frame behind the value: the fifth frame writes the 599 s left after four
    // frames, 09:59, although the value is then 598.75, which would read 09:58.
    EXPECT_EQ(countdownText(), "09:59");

    panel->PauseButtonPressed();
    for (int i = 0; i < 400; ++i) frame(0.25f);
    EXPECT_FLOAT_EQ(*panel->CountdownLeft(), 598.75f) << "a paused battle does not count down";
    panel->PauseButtonPressed();

    // 598.75 s are counted down in 2395 frames; the end shows one frame later.
    for (int i = 0; i < 2395; ++i) frame(0.25f);
    EXPECT_EQ(finisher.calls.back(), "pause off");
    EXPECT_EQ(countdownText(), "00:00");
    frame(0.25f);
    ASSERT_EQ(finisher.calls.back(), "stop");
    EXPECT_EQ(countdownText(), "");
    EXPECT_FALSE(panel->CountdownLeft());
    // The fake finisher announces no battle end, so the panel itself has to keep from stopping the
    // battle again in each further frame.
    for (int i = 0; i < 10; ++i) frame(0.25f);
    EXPECT_EQ(std::count(finisher.calls.begin(), finisher.calls.end(), "stop"), 1);
}

// Three of five waves are destroyed: their banners go to state 2, the fourth, now current, to 1,
// and the fifth stays 0. Wave() counts from one, hence 4.
TEST_F(BattlePanelBehaviourTest, BannersFollowTheDestroyedWavesAndGoAtTheEnd) {
    start(5);
    ASSERT_EQ(panel->Banners().size(), 5u);
    for (int i = 0; i < 3; ++i) stage->Events.SendMessage(WaveDestroyedEvent(nullptr));
    std::vector<int> states;
    for (const auto& banner : panel->Banners()) {
        states.push_back(banner.Get()->State);
        EXPECT_GE(banner.Get()->Level, 1);
        EXPECT_LE(banner.Get()->Level, 3);
        EXPECT_TRUE(banner.Get()->GetGameObject().ActiveSelf());
        EXPECT_EQ(banner.Get()->GetTransform().Parent(), &panel->BannerGroup.Get()->GetTransform());
    }
    EXPECT_EQ(states, (std::vector<int>{2, 2, 2, 1, 0}));
    EXPECT_EQ(panel->Wave(), 4);

    end(EBattleState::Won);
    frame();
    EXPECT_TRUE(panel->Banners().empty());
    EXPECT_EQ(panel->Wave(), 0);
    EXPECT_EQ(panel->BannerGroup.Get()->GetTransform().ChildCount(), 1u) << "only the template is left";
    EXPECT_FALSE(shown(panel->CountdownTimer.Get()));
    EXPECT_FALSE(shown(panel->HealthPanel));
}

TEST_F(BattlePanelBehaviourTest, PauseTwiceStopsAndRestartsGameTimeAndAnnouncesBoth) {
    start(2);
    ASSERT_TRUE(shown(panel->PauseButton));
    panel->PauseButtonPressed();
    EXPECT_FALSE(time.Active());
    EXPECT_TRUE(shown(panel->MenuButton));
    EXPECT_TRUE(shown(panel->PauseText.Get()));
    EXPECT_EQ(panel->PauseButton.Get()->SpriteKey, "Unpause");
    EXPECT_EQ(panel->PauseBack.Get()->SpriteKey, "BackUn");
    // The back pulses on real time while game time stands.
    auto* back = panel->PauseBack.Get()->GetGameObject().GetComponent<brindle::RectTransform>();
    // Pausing sets the back to 0.8 of its 120; half a second later it has grown by a further 0.1
    // of that size, to 108.
    EXPECT_FLOAT_EQ(back->SizeDelta.x, 96.0f);
    frame(0.5f);
    EXPECT_NEAR(back->SizeDelta.x, 108.0f, 0.01f);

    panel->PauseButtonPressed();
    EXPECT_TRUE(time.Active());
    EXPECT_FALSE(shown(panel->MenuButton));
    EXPECT_EQ(panel->PauseButton.Get()->SpriteKey, "Pause");
    EXPECT_EQ(finisher.calls, (std::vector<std::string>{"pause on", "pause off"}));
}

// Walks through the whole menu: back returns to the paused view, no returns from the leave window
// to the three buttons, and yes leaves. Back keeps the pause, so the second visit needs no new
// press of the pause button.
TEST_F(BattlePanelBehaviourTest, LeavingFromTheMenuRestartsTimeBeforeTheBattleIsLeft) {
    tutorial.showing = true;
    start(2);
    panel->PauseButtonPressed();
    panel->MenuButtonPressed();
    EXPECT_TRUE(shown(panel->ThreeButtons.Get()));
    EXPECT_TRUE(shown(panel->MenuObject.Get()));
    EXPECT_FALSE(shown(panel->PauseButton));
    EXPECT_FALSE(shown(panel->PauseText.Get())) << "the menu's own title stands in for it";
    panel->BackButtonPressed();
    EXPECT_TRUE(shown(panel->PauseText.Get()));
    EXPECT_TRUE(panel->Paused());
    panel->MenuButtonPressed();
    panel->LeaveButtonPressed();
    EXPECT_TRUE(shown(panel->LeaveWindowObject.Get()));
    panel->NoButtonPressed();
    EXPECT_FALSE(shown(panel->LeaveWindowObject.Get()));
    EXPECT_TRUE(shown(panel->ThreeButtons.Get()));
    panel->LeaveButtonPressed();
    panel->YesButtonPressed();

    // The order is the point: the pause ends before LeaveBattle is called, so the finisher runs
    // with game time going again, and the tutorial break comes last.
    EXPECT_EQ(finisher.calls, (std::vector<std::string>{"pause on", "pause off", "leave", "tutorial break"}));
    EXPECT_TRUE(time.Active());
    EXPECT_FALSE(panel->Paused());
    // No battle end message was sent, so the cleared countdown and the hidden windows are the work
    // of YesButtonPressed() alone.
    EXPECT_FALSE(panel->CountdownLeft());
    for (const auto* object : {&panel->ThreeButtons, &panel->MenuObject, &panel->LeaveWindowObject})
        EXPECT_FALSE(shown(object->Get()));
}

// The battle ends from outside while the menu is open. The panel has to end the pause itself, and
// the list holds no stop or leave, since a battle that is already over must not be ended again.
TEST_F(BattlePanelBehaviourTest, ABattleThatEndsWhilePausedLeavesNoPauseBehind) {
    for (EBattleState state : {EBattleState::Won, EBattleState::Lose, EBattleState::Leave}) {
        finisher.calls.clear();
        start(2);
        panel->PauseButtonPressed();
        panel->MenuButtonPressed();
        end(state);
        EXPECT_FALSE(panel->Paused()) << static_cast<int>(state);
        EXPECT_TRUE(time.Active());
        EXPECT_EQ(finisher.calls, (std::vector<std::string>{"pause on", "pause off"}));
        for (const auto* object : {&panel->ThreeButtons, &panel->MenuObject, &panel->PauseText})
            EXPECT_FALSE(shown(object->Get()));
        EXPECT_FALSE(shown(panel->PauseButton));
        EXPECT_FALSE(shown(panel->MenuButton));
        // The next battle starts unpaused and its first press pauses it.
        start(1);
        EXPECT_EQ(panel->PauseButton.Get()->SpriteKey, "Pause");
        panel->PauseButtonPressed();
        EXPECT_TRUE(panel->Paused());
        // Unpaused and won, so that the next round starts without a pause or a running battle.
        panel->PauseButtonPressed();
        end(EBattleState::Won);
    }
}

TEST_F(BattlePanelBehaviourTest, ThePauseButtonShowsOnlyInABattleTheTutorialAllowsIt) {
    EXPECT_FALSE(shown(panel->PauseButton)) << "no battle yet";
    tutorial.pauseAllowed = false;
    start(2);
    EXPECT_FALSE(shown(panel->PauseButton));
    EXPECT_FALSE(shown(panel->PauseBack));
    tutorial.pauseAllowed = true;
    // Changing the gate alone tells the panel nothing; the status message makes it ask again.
    stage->Events.SendMessage(TutorialStatusEvent(ETutorialStatus::NextStage));
    EXPECT_TRUE(shown(panel->PauseButton));
    EXPECT_TRUE(shown(panel->PauseBack));
    end(EBattleState::Won);
    // The gate still allows the pause here, but without a battle the same message must not bring
    // the button back.
    stage->Events.SendMessage(TutorialStatusEvent(ETutorialStatus::NextStage));
    EXPECT_FALSE(shown(panel->PauseButton));
}

TEST_F(BattlePanelBehaviourTest, TheHealthTextFollowsDamageAndHealsAndOnlyDamageFlashes) {
    start(1);
    EXPECT_TRUE(shown(panel->HealthPanel));
    stage->Events.SendMessage(TowerHealthChangedEvent(700, 1000));
    EXPECT_EQ(panel->HPText.Get()->Content, "700");
    EXPECT_TRUE(shown(panel->BrighterHPBar.Get()));
    // The damage above left the flash on, so it is switched off by hand; otherwise the check after
    // the heal could not tell an old flash from a new one.
    panel->BrighterHPBar.Get()->SetActive(false);
    // The third argument is the amount healed, 850 - 700 = 150; the damage message leaves it at
    // its default.
    stage->Events.SendMessage(TowerHealthChangedEvent(850, 1000, 150));
    EXPECT_EQ(panel->HPText.Get()->Content, "850");
    EXPECT_FALSE(shown(panel->BrighterHPBar.Get())) << "a heal does not flash";
}

}  // namespace
}  // namespace brindlemark
