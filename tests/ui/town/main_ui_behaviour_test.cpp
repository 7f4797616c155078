/*
 * Checks the town's main HUD: which screens its buttons open, when those buttons hide, how its
 * counters follow messages, and when it asks for a rating. The tests call the HUD's click handlers
 * or send messages on the shared bus, then look at the screen stack, the recorded menu
 * announcements and the widgets. The stage provides the HUD, the bus, the models, the preferences
 * and a tutorial gate that can be told to refuse buttons by name.
 */
#include "ui/town/main_ui_behaviour.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/loaded_player_model_event.hpp"
#include "foundation/events/quest_notifications_update.hpp"
#include "foundation/events/tower_upgraded_event.hpp"
#include "foundation/events/tutorial_trigger_event.hpp"
#include "foundation/events/ui_main_resources_change_event.hpp"
#include "foundation/events/ui_menu_closed_event.hpp"
#include "foundation/events/ui_menu_opened_event.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/quest_manager.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/support/fake_backend_client.hpp"
#include "tests/support/stage.hpp"
#include "tests/ui/town/town_hud_stage.hpp"
#include "ui/ui_types.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

using MainUiBehaviourTest = testing::TownHudStage;

// Runs each opener twice, first with nothing in its way and then refused. The refusal comes from
// the tutorial gate for the cases with a gatedBy name, and from a screen that is already open for
// the others.
TEST_F(MainUiBehaviourTest, EachOpenerOpensItsScreenOnlyWhenItsConditionHolds) {
    struct Case {
        const char* opener;
        std::function<void(MainUiBehaviour&)> tap;
        const char* key;
        // The UiMenuOpenedEvent's ShowResourcesBar, or none when the opener publishes nothing.
        std::optional<bool> announces;
        // The tutorial's name of the button, when the tutorial gates it instead of the open screen.
        const char* gatedBy;
    };
    const Case cases[] = {
        {"tower menu", [](MainUiBehaviour& h) { h.HandleTowerMenuButtonClick(); }, "TowerMenu\\Menu", true, nullptr},
        {"camp", [](MainUiBehaviour& h) { h.HandleCampButtonClick(2); }, "Shop\\Shop", false, nullptr},
        {"roster", [](MainUiBehaviour& h) { h.HandleRoosterButtonClick(); }, "TowerMenu\\Roster", true, nullptr},
        {"settings", [](MainUiBehaviour& h) { h.HandleSettingsButtonClick(); }, "Settings", std::nullopt, nullptr},
        {"gold", [](MainUiBehaviour& h) { h.HandleGoldButtonClick(); }, "Shop\\ResourcesShop", false, "ShopButton"},
        {"shop", [](MainUiBehaviour& h) { h.HandleShopButtonClick(); }, "Shop\\ResourcesShop", false, "ShopButton"},
        {"quests", [](MainUiBehaviour& h) { h.HandleQuestsButtonClick(); }, "Quests\\Quests", std::nullopt, "Quests"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        menusOpened.clear();
        c.tap(*hud);
        ASSERT_EQ(screens->Level(), 1);
        // An opener that announces nothing, such as settings, must leave the list empty; the tower
        // menu must leave exactly one true.
        EXPECT_EQ(menusOpened, c.announces ? std::vector<bool>{*c.announces} : std::vector<bool>{});
        screens->PopBackstack();

        menusOpened.clear();
        if (c.gatedBy) {
            gate.Refused = {c.gatedBy};
        } else {
            screens->AddToBackstack("Settings");
        }
        // The level to keep differs: 0 when the gate refuses, 1 when the Settings screen is
        // already open. Comparing with the level before the tap covers both.
        const int level = screens->Level();
        c.tap(*hud);
        EXPECT_EQ(screens->Level(), level) << "opened although refused";
        EXPECT_TRUE(menusOpened.empty());
        // Lifts the refusal, and the loop below empties the stack, so the next case starts from
        // the same state as the first.
        gate.Refused.clear();
        while (screens->Level() > 0) screens->PopBackstack();
    }
}

// If the buttons were hidden before the screen was known to exist, no menu closing would follow to
// bring them back. So a screen that cannot be created must cause neither an announcement nor a
// change in the five buttons.
TEST_F(MainUiBehaviourTest, AMenuThatCannotOpenLeavesTheButtonsAlone) {
    // A stage with the UI types registered but no asset files, so its factory has no template to
    // build a screen from.
    testing::Stage bare(std::vector<testing::Stage::File>{}, [](brindle::TypeRegistry& r) { registerUiTypes(r); });
    brindle::GameObject& canvas = bare.Scene.CreateGameObject("Canvas");
    canvas.AddComponent<brindle::Canvas>();
    UiFactory emptyFactory(bare.Services(), &canvas);
    UiService noScreens(bus, clock, emptyFactory);
    // Injects the HUD again with the screen service that has no templates; the bus, the gate and
    // the models stay those of the fixture, so menusOpened would still record an announcement.
    hud->Inject(nullptr, bus, noScreens, gate, models, quests, preferences);
    hud->HandleTowerMenuButtonClick();
    hud->HandleCampButtonClick(0);
    EXPECT_TRUE(menusOpened.empty());
    EXPECT_EQ(shown(), std::vector<bool>(5, true));
}

// A started battle hides the five entries, and winning alone does not bring them back; the closing
// of a menu does. An opened menu hides them too, except that the first entry stays when the
// message carries true.
TEST_F(MainUiBehaviourTest, ButtonsHideAndComeBackWithTheBattleAndTheMenus) {
    const std::vector<bool> all(5, true);
    const std::vector<bool> none(5, false);
    bus.SendMessage(BattleStateChangeEvent(EBattleState::Started, {}));
    EXPECT_EQ(shown(), none);
    bus.SendMessage(BattleStateChangeEvent(EBattleState::Won, {}));
    EXPECT_EQ(shown(), none) << "the result panel's closing brings them back";
    bus.SendMessage(UiMenuClosedEvent());
    EXPECT_EQ(shown(), all);

    bus.SendMessage(UiMenuOpenedEvent(true));
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false}));
    // Restores the buttons before the second opening, so the result for false does not depend on
    // what the first opening hid.
    bus.SendMessage(UiMenuClosedEvent());
    bus.SendMessage(UiMenuOpenedEvent(false));
    EXPECT_EQ(shown(), none);
    bus.SendMessage(UiMenuClosedEvent());
    EXPECT_EQ(shown(), all);
}

// The resources message carries gold, food and scrolls in that order, and an absent value leaves
// its counter alone. Gold and food get the texts 10 and 20 by hand first, so an unwanted overwrite
// would show.
TEST_F(MainUiBehaviourTest, CountersFollowTheBus) {
    hud->GoldText->SetText("10");
    hud->FoodText->SetText("20");
    bus.SendMessage(UIMainResourcesChangeEvent(std::nullopt, std::nullopt, 40));
    EXPECT_EQ(hud->GoldText->Content, "10");
    EXPECT_EQ(hud->FoodText->Content, "20");
    EXPECT_EQ(hud->ScrollsText->Content, "40");
    bus.SendMessage(UIMainResourcesChangeEvent(125, 3, std::nullopt));
    EXPECT_EQ(hud->GoldText->Content, "125");
    EXPECT_EQ(hud->FoodText->Content, "3");

    // The model already says 3 when the failed load arrives, so the label staying empty shows that
    // the HUD did not read the model on an error.
    models.PlayerModel.Properties.Level = 3;
    bus.SendMessage(LoadedPlayerModelEvent(std::string("Wrong version")));
    EXPECT_EQ(hud->TowerLevelText->Content, "") << "a failed load changes nothing";
    bus.SendMessage(LoadedPlayerModelEvent(std::nullopt));
    EXPECT_EQ(hud->TowerLevelText->Content, "3");
    // The upgrade message carries no level; the HUD has to read the new one from the player model,
    // so the model is changed before sending.
    models.PlayerModel.Properties.Level = 4;
    bus.SendMessage(TowerUpgradedEvent());
    EXPECT_EQ(hud->TowerLevelText->Content, "4");

    bus.SendMessage(QuestNotificationsUpdate(2));
    EXPECT_TRUE(hud->QuestsNotificationsPanel->ActiveSelf());
    EXPECT_EQ(hud->QuestsNotificationsText->Content, "2");
    // Back in the town the badge is asked of the quests, which have nothing to tell.
    bus.SendMessage(TutorialTriggerEvent(ETutorialTrigger::Town));
    EXPECT_FALSE(hud->QuestsNotificationsPanel->ActiveSelf());
}

// The prompt needs five finished battles and a return to the town. With four nothing opens and the
// rate key is not even created; with five the prompt opens and the key becomes 1.
TEST_F(MainUiBehaviourTest, TheRatePromptComesOnceAfterTheFifthBattle) {
    preferences.SetInt(MainUiBehaviour::FINISHED_BATTLE_NUMBER_KEY, 4);
    bus.SendMessage(TutorialTriggerEvent(ETutorialTrigger::Town));
    EXPECT_EQ(screens->Level(), 0);
    EXPECT_FALSE(preferences.HasKey(MainUiBehaviour::RATE_GAME_KEY));

    preferences.SetInt(MainUiBehaviour::FINISHED_BATTLE_NUMBER_KEY, 5);
    bus.SendMessage(TutorialTriggerEvent(ETutorialTrigger::MissionsMap));
    EXPECT_EQ(screens->Level(), 0) << "only the return to the town asks";
    bus.SendMessage(TutorialTriggerEvent(ETutorialTrigger::Town));
    EXPECT_EQ(screens->Level(), 1);
    EXPECT_EQ(preferences.GetInt(MainUiBehaviour::RATE_GAME_KEY), 1);
    screens->PopBackstack();
    // The finished battles still number 5, so the count alone would allow the prompt again; it
    // must not come a second time.
    bus.SendMessage(TutorialTriggerEvent(ETutorialTrigger::Town));
    EXPECT_EQ(screens->Level(), 0);
}

}  // namespace
}  // namespace brindlemark
