/*
 * Tests what the battle result panel does with an ended battle: settle it with the backend or the
 * tutorial, pay the rewards into the player model, play the summary and return to the town on
 * closing. The fixture builds the panel with two reward slots and a fake backend that answers
 * within the request unless a test defers it. endBattle() sends the message that starts it all,
 * frames() runs the summary, and HandleBackButtonClick() closes it. Payment can therefore be
 * checked right after endBattle(), before another frame runs.
 */
#include "ui/battle/battle_result_panel_behaviour.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/subscription_holder.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/events/ui_menu_closed_event.hpp"
#include "foundation/events/ui_menu_opened_event.hpp"
#include "foundation/factories/sprite_cache.hpp"
#include "foundation/services/localization_service.hpp"
#include "foundation/services/null_camera_control.hpp"
#include "progression/backend/finish_battle_result.hpp"
#include "progression/tutorial/i_attribution_reporter.hpp"
#include "progression/tutorial/i_tutorial_host.hpp"
#include "progression/tutorial/i_tutorial_presenter.hpp"
#include "progression/tutorial/tutorial_service.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/support/fake_backend_client.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Holds the tutorial in one stage: it always reports a playing stage, ignores the model and has no
// missions of its own, so the tests' mission comes from ScriptHost's script.
class StillPresenter : public brindle::Component, public ITutorialPresenter {
public:
    void SetModel(const TutorialModel&, int) override {}
    int GetStageNum() const override { return 0; }
    bool HasPlayingStage() const override { return true; }
    bool HasWaitSpriteClick() const override { return false; }
    std::optional<std::vector<Mission>> GetMissions() const override { return std::nullopt; }
    std::string GetTabToOpen() const override { return {}; }
    bool CanPressSprite(const std::string&) const override { return true; }
    bool CanPressButton(const std::string&) const override { return true; }
};

// A tutorial whose script pays its battle 901 with 50 gold and 5 food.
class ScriptHost : public ITutorialHost {
public:
    bool TutorialAllowed() const override { return true; }
    brindle::GameObject* CreateTutorialObject() override {
        brindle::GameObject& object = scene.CreateGameObject("Tutorial");
        object.AddComponent<StillPresenter>();
        return &object;
    }
    std::optional<TutorialModel> LoadScript() override {
        TutorialModel model;
        model.Stages.resize(3);
        Mission mission;
        mission.Id = 901;
        mission.Rewards = {{"Money", 50}, {"Food", 5}};
        model.Missions = {mission};
        return model;
    }
    // Separate from the fixture's scene, so frames() does not tick the tutorial object.
    brindle::Scene scene;
};

class NoAttribution : public IAttributionReporter {
public:
    void TrackEvent(const std::string&) override {}
};

// The panel in code with two reward slots, on the game's sprites and English texts.
class BattleResultPanelBehaviourTest : public ::testing::Test, protected testing::AnalyticsHarness {
protected:
    // The members inherited from AnalyticsHarness, such as events and preferences, exist before
    // this class's own members are built, so the initialiser list can hand them to the tutorial.
    BattleResultPanelBehaviourTest()
        : assets(std::filesystem::path(BRINDLEMARK_SOURCE_DIR) / "assets"),
          texts(assets),
          localization(texts),
          sprites(assets),
          tutorial(events, host, adapter, backend, preferences, attribution) {
        localization.LoadLocalization("en");
        // Starting values that the tests add to: 100 gold plus the script's 50 gives 150, or plus
        // the backend's 20 gives 120.
        models.PlayerModel.Properties.Gold = 100;
        models.PlayerModel.Properties.Food = 10;
        models.PlayerModel.Properties.Scrolls = 1;
        // Each request is recorded and its callback kept even when it is answered at once, so a
        // test can deliver the same answer twice or answer late. error and answerWith are read at
        // the time of the request, so a test sets them before endBattle().
        backend.OnFinishBattle = [this](bool won, int id, int power,
                                        IBackendClient::Callback<std::optional<FinishBattleResult>> answer) {
            asked.push_back({won, id, power});
            pending.push_back(answer);
            if (!deferAnswers) answer(error, answerWith);
        };
        answerWith = FinishBattleResult{{{"Money", 20}, {"Food", 7}, {"Scroll", 3}}, std::nullopt};

        brindle::GameObject& root = scene.CreateGameObject("ResultPanel");
        root.AddComponent<brindle::RectTransform>();
        brindle::GameObject& all = child("All", root);
        all.SetActive(false);
        // The component sits on the root and not on All, so hiding All does not switch off the
        // object that runs the summary.
        panel = &root.AddComponent<BattleResultPanelBehaviour>();
        panel->All = &all;
        panel->WinFlag = "Sprites/Ui/Battle/FlagWin";
        panel->LoseFlag = "Sprites/Ui/Battle/FlagLose";
        panel->Back = &image("Back", all);
        panel->BackLight = &image("BackLight", all);
        panel->FlagImage = &image("Flag", all);
        panel->FlagText = &text("Text", panel->FlagImage.Get()->GetGameObject());
        // RewardSlots and Rewards run in parallel: entry i of the one is the slot object, entry i
        // of the other the image inside it that holds icon and amount.
        for (int i = 0; i < 2; ++i) {
            brindle::GameObject& slot = child("Slot" + std::to_string(i), all);
            brindle::Image& holder = image("Reward", slot);
            image("icon", holder.GetGameObject());
            text("Amount", holder.GetGameObject());
            panel->RewardSlots.emplace_back(&slot);
            panel->Rewards.emplace_back(&holder);
        }
        panel->MissionLevelTransform = &image("Level", all);
        text("Value", panel->MissionLevelTransform.Get()->GetGameObject());
        brindle::GameObject& other = child("Other", all);
        panel->OtherTransform = &other;
        image("Icon", other);
        for (const char* name : {"waves", "kills", "wounded"}) text(name, other);
        panel->ButtonGlow = &image("Glow", all);
        brindle::Image& close = image("Close", all);
        panel->CloseButton = &close.GetGameObject();
        panel->CloseButtonImage = &close;

        BattleResultPanelBehaviour::Services services;
        services.Backend = &backend;
        services.Events = &events;
        services.Sprites = &sprites;
        services.GameModel = &models;
        services.Camera = &camera;
        services.Localization = &localization;
        services.Tutorial = &tutorial;
        // Injected before the first frame, so the panel does not tick without its services.
        panel->Inject(services);
        watch.Subscribe<UIMainResourcesChangeEvent>([this](const UIMainResourcesChangeEvent&) {
            ++resourceMessages;
            return true;
        });
        watch.Subscribe<UiMenuClosedEvent>([this](const UiMenuClosedEvent&) {
            ++menusClosed;
            return true;
        });
        watch.Subscribe<UiMenuOpenedEvent>([this](const UiMenuOpenedEvent& e) {
            opened.push_back(e.ShowResourcesBar);
            return true;
        });
        frames(1);
    }

    brindle::GameObject& child(const std::string& name, brindle::GameObject& parent) {
        brindle::GameObject& go = scene.CreateGameObject(name);
        go.GetTransform().SetParent(&parent.GetTransform(), false);
        go.AddComponent<brindle::RectTransform>();
        return go;
    }
    brindle::Image& image(const std::string& name, brindle::GameObject& parent) {
        return child(name, parent).AddComponent<brindle::Image>();
    }
    brindle::Text& text(const std::string& name, brindle::GameObject& parent) {
        return child(name, parent).AddComponent<brindle::Text>();
    }
    void frames(int count, float dt = 0.02f) {
        for (int i = 0; i < count; ++i) scene.Tick(dt);
    }
    // The numbers after the mission id are the power 340, 2 wounded, 4 waves, 31 kills and level
    // 3; all differ, so a mix-up of two fields shows in the checks.
    void endBattle(bool won, int id = 7) { events.SendMessage(UiEndBattleEvent(won, id, 340, 2, 4, 31, 3)); }
    // Null when Other has no such child or the child has no Text.
    const brindle::Text* named(const char* name) const {
        brindle::Transform* found = panel->OtherTransform.Get()->GetTransform().Find(name);
        return found ? found->GetGameObject().GetComponent<brindle::Text>() : nullptr;
    }
    bool shown(const brindle::GameObject* object) const { return object && object->ActiveSelf(); }
    const PlayerPropertiesModel& properties() const { return models.PlayerModel.Properties; }

    brindle::Scene scene;
    brindle::AssetIndex assets;
    brindle::TextResources texts;
    LocalizationService localization;
    SpriteCache sprites;
    FakeBackendClient backend;
    ScriptHost host;
    NoAttribution attribution;
    // Built from host, backend and attribution, so it is declared after them and destroyed before
    // them.
    TutorialService tutorial;
    NullCameraControl camera;
    BattleResultPanelBehaviour* panel = nullptr;
    SubscriptionHolder watch{events};

    struct Asked {
        bool won;
        int id;
        int power;
    };
    std::vector<Asked> asked;
    // Callbacks stay here after they are called, in the order of the requests: pending[0] belongs
    // to the first battle.
    std::vector<IBackendClient::Callback<std::optional<FinishBattleResult>>> pending;
    bool deferAnswers = false;
    BackendError error;
    std::optional<FinishBattleResult> answerWith;
    int resourceMessages = 0;
    int menusClosed = 0;
    std::vector<bool> opened;
};

// Both rounds share one fixture, so gains are measured against a copy of the properties taken
// before each battle, while the closing and opening counts at the end cover both rounds.
TEST_F(BattleResultPanelBehaviourTest, EveryOutcomeIsSettledWithTheBackendAndPaidOnce) {
    struct Case {
        bool won;
        const char* flag;
        const char* caption;
    };
    // A left battle comes as not won, like a lost one; the backend decides what either pays.
    for (const Case& c :
         {Case{true, "Sprites/Ui/Battle/FlagWin", "Victory!"}, Case{false, "Sprites/Ui/Battle/FlagLose", "Defeat"}}) {
        asked.clear();
        const PlayerPropertiesModel before = properties();
        resourceMessages = 0;
        endBattle(c.won);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].won, c.won);
        EXPECT_EQ(asked[0].id, 7);
        EXPECT_EQ(asked[0].power, 340);
        EXPECT_EQ(properties().Gold, before.Gold + 20);
        EXPECT_EQ(properties().Food, before.Food + 7);
        EXPECT_EQ(properties().Scrolls, before.Scrolls + 3);
        EXPECT_EQ(resourceMessages, 3);
        // The same answer delivered again pays nothing more.
        pending.back()(std::nullopt, answerWith);
        EXPECT_EQ(properties().Gold, before.Gold + 20);

        // 70 frames are 1.4 s, enough for the panel to be up; the 400 after them are 8 s, by which
        // time the summary has run out and the close button is there.
        frames(70);
        EXPECT_TRUE(shown(panel->All.Get()));
        EXPECT_EQ(panel->FlagImage.Get()->SpriteKey, c.flag);
        EXPECT_EQ(panel->FlagText.Get()->Content, c.caption);
        frames(400);
        EXPECT_FALSE(panel->Animating());
        EXPECT_TRUE(shown(panel->CloseButton.Get()));
        EXPECT_EQ(panel->MissionLevelTransform.Get()->GetGameObject().GetComponentInChildren<brindle::Text>()->Content,
                  "3");
        EXPECT_EQ(named("waves")->Content, "4");
        EXPECT_EQ(named("kills")->Content, "31");
        EXPECT_EQ(named("wounded")->Content, "2");
        const brindle::Vector3 flag = panel->FlagImage.Get()->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(flag.x, BattleResultPanelBehaviour::FLAG_TARGET.x);
        EXPECT_FLOAT_EQ(flag.y, BattleResultPanelBehaviour::FLAG_TARGET.y);

        const int townBefore = camera.TownVisits();
        panel->HandleBackButtonClick();
        EXPECT_FALSE(shown(panel->All.Get()));
        EXPECT_EQ(camera.TownVisits(), townBefore + 1);
        EXPECT_TRUE(camera.EnablePtz());
        // Closing hides the slots, so a later battle with fewer rewards does not show old ones.
        for (const auto& slot : panel->RewardSlots) EXPECT_FALSE(shown(slot.Get()));
    }
    EXPECT_EQ(menusClosed, 2);
    EXPECT_EQ(opened, (std::vector<bool>{false, false}));
}

// Mission 901 is in the script, so its 50 gold and 5 food are added to 100 and 10, and the
// backend's scrolls do not arrive. Mission 8 is not, and adds the backend's 20 gold to 150.
TEST_F(BattleResultPanelBehaviourTest, ATutorialMissionIsPaidFromTheTutorialDataWithoutTheBackend) {
    tutorial.Initialize(TutorialData{});
    ASSERT_TRUE(tutorial.Showing);
    endBattle(true, 901);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(properties().Gold, 150);
    EXPECT_EQ(properties().Food, 15);
    EXPECT_EQ(properties().Scrolls, 1);
    // Any other mission during the tutorial is settled as usual.
    endBattle(true, 8);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(properties().Gold, 170);
}

TEST_F(BattleResultPanelBehaviourTest, RewardsBeyondTheSlotsArePaidButNotShownAndUntypedOnesAreDropped) {
    // Five rewards for two slots: gold, food and scrolls grow by 1, 2 and 4, and the 9 without a
    // type is dropped. It takes no slot either, so the slots show 1 and 2, while the scrolls find
    // no slot left but are still paid.
    answerWith = FinishBattleResult{{{"Money", 1}, {"", 9}, {"Food", 2}, {"Scroll", 4}, {"Gems", 5}}, std::nullopt};
    endBattle(true);
    EXPECT_EQ(properties().Gold, 101);
    EXPECT_EQ(properties().Food, 12);
    EXPECT_EQ(properties().Scrolls, 5);
    EXPECT_EQ(resourceMessages, 3) << "an unknown type changes nothing";
    frames(400);
    for (const auto& slot : panel->RewardSlots) EXPECT_TRUE(shown(slot.Get()));
    // The first two typed rewards fill the two slots.
    const auto amount = [this](int i) {
        return panel->Rewards[i].Get()->GetGameObject().GetComponentInChildren<brindle::Text>()->Content;
    };
    EXPECT_EQ(amount(0), "1");
    EXPECT_EQ(amount(1), "2");
    EXPECT_EQ(panel->Rewards[0].Get()->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(BattleResultPanelBehaviourTest, AnEmptyTypeShowsOneSlotFewer) {
    // Of two entries only Food has a type, so one slot is shown, and it is the first: the untyped
    // entry ahead of it leaves no gap.
    answerWith = FinishBattleResult{{{"", 3}, {"Food", 2}}, std::nullopt};
    endBattle(false);
    frames(400);
    EXPECT_TRUE(shown(panel->RewardSlots[0].Get()));
    EXPECT_FALSE(shown(panel->RewardSlots[1].Get()));
}

// 10 frames are 0.2 s, before the panel is shown. The gold was paid when the answer came, inside
// endBattle(), so closing early does not lose it: 100 + 20 = 120.
TEST_F(BattleResultPanelBehaviourTest, ClosingDuringTheFirstWaitKeepsTheRewardsAndReturnsToTheTown) {
    endBattle(true);
    frames(10);
    EXPECT_TRUE(panel->Animating());
    panel->HandleBackButtonClick();
    EXPECT_EQ(camera.TownVisits(), 1);
    EXPECT_EQ(menusClosed, 1);
    EXPECT_EQ(properties().Gold, 120);
    // 6 s would be time enough for a summary still running to show the panel.
    frames(300);
    EXPECT_FALSE(shown(panel->All.Get())) << "the stopped summary never shows the panel";
    EXPECT_FALSE(panel->Animating());
}

TEST_F(BattleResultPanelBehaviourTest, ABackendErrorClosesThePanelAndPaysNothing) {
    // answerWith still holds its rewards and the fake passes both on, so the error has to win over
    // a result that came with it.
    error = "Error during FinishBattle: timeout";
    endBattle(true);
    EXPECT_EQ(properties().Gold, 100);
    EXPECT_EQ(menusClosed, 1);
    EXPECT_EQ(camera.TownVisits(), 1);
    frames(100);
    EXPECT_FALSE(shown(panel->All.Get()));
}

TEST_F(BattleResultPanelBehaviourTest, ALateAnswerForAnEarlierBattleIsNotPaid) {
    deferAnswers = true;
    endBattle(true);
    // The second battle ends before the first is answered, which makes the first callback stale.
    // That one pays nothing, and it must not use up the payment either: the second answer still
    // pays its 20.
    endBattle(false);
    ASSERT_EQ(pending.size(), 2u);
    pending[0](std::nullopt, answerWith);
    EXPECT_EQ(properties().Gold, 100);
    pending[1](std::nullopt, answerWith);
    EXPECT_EQ(properties().Gold, 120);
}

}  // namespace
}  // namespace brindlemark
