/*
 * Assembles a town HUD in code, with no HUD template, so tests can press its buttons and see which
 * screens open and which parts stay visible. The constructor builds the canvas, the screen factory
 * and the screen service, fills the container, and only then makes the HUD and brings it to life.
 * Tests steer it through the gate's refused names and the inherited models, and read the outcome
 * from the screen stack, the active flags and the recorded menu events.
 */
#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/ui_menu_opened_event.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/i_tutorial_gate.hpp"
#include "foundation/services/ui_service.hpp"
#include "foundation/ui/backstack_handler_behaviour.hpp"
#include "progression/quest_manager.hpp"
#include "tests/support/analytics_harness.hpp"
#include "tests/support/fake_backend_client.hpp"
#include "tests/support/stage.hpp"
#include "ui/town/main_ui_behaviour.hpp"
#include "ui/ui_types.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brindlemark::testing {

/// A tutorial gate that refuses the buttons and sprites it is told to.
class FakeGate : public ITutorialGate {
public:
    // Names are matched exactly, and sprites and buttons share this one set: adding "ShopButton"
    // refuses that name for both. Empty, as it starts, it refuses nothing.
    std::set<std::string> Refused;
    bool CanUseTacticalPause() const override { return true; }
    bool CanAttackEnemiesOnWay() const override { return true; }
    bool CanUseOneShot() const override { return false; }
    bool CanPressSprite(const std::string& name) const override { return !Refused.contains(name); }
    bool CanPressButton(const std::string& name) const override { return !Refused.contains(name); }
    bool HasPlayingStage() const override { return false; }
    bool HasWaitSpriteClick() const override { return false; }
};

constexpr const char* SCREEN = R"({"name": "Screen", "components": [{"type": "RectTransform"},
    {"type": "HoverMessageBehaviour"}]})";

/// The town HUD made in code over screens that are plain message screens under the keys the HUD opens.
class TownHudStage : public ::testing::Test, protected AnalyticsHarness {
protected:
    TownHudStage()
        : stage({{"Prefabs/UI/TowerMenu/Menu.json", SCREEN},
                 {"Prefabs/UI/TowerMenu/Roster.json", SCREEN},
                 {"Prefabs/UI/Shop/Shop.json", SCREEN},
                 {"Prefabs/UI/Shop/ResourcesShop.json", SCREEN},
                 {"Prefabs/UI/Settings.json", SCREEN},
                 {"Prefabs/UI/Quests/Quests.json", SCREEN},
                 {"Prefabs/UI/RateGame.json", SCREEN}},
                [](brindle::TypeRegistry& r) { registerUiTypes(r); }),
          bus(stage.Events),
          quests(backend, bus, balance, models, adapter, preferences) {
        brindle::GameObject& canvas = stage.Scene.CreateGameObject("Canvas");
        canvas.AddComponent<brindle::Canvas>();
        // The factory needs the canvas and the service needs the factory, so both are built here
        // in that order and not in the initializer list.
        factory = std::make_unique<UiFactory>(stage.Services(), &canvas);
        screens = std::make_unique<UiService>(bus, clock, *factory);
        brindle::Container& c = stage.Container;
        c.BindInstance(*screens);
        // Bound under the interface type, since the gate is asked for as ITutorialGate and not as
        // the fake's own class.
        c.BindInstance<ITutorialGate>(gate);
        c.BindInstance(models);
        c.BindInstance(quests);
        c.BindInstance(preferences);
        c.BindInstance<ITimeService>(clock);
        c.Build();
        // Kept under construction while the references below are filled in, so the HUD does not
        // wake with empty fields.
        brindle::GameObject& hudObject = stage.Scene.CreateUnderConstruction("Hud", nullptr);
        hud = &hudObject.AddComponent<MainUiBehaviour>();
        // Pairs each field with the name of the child made for it. The fields are taken by
        // address, so the assignment in the body writes into the HUD itself.
        for (auto [field, name] : {std::pair{&hud->ResourcesBar, "ResourcesBar"},
                                   {&hud->MapButton, "MapButton"},
                                   {&hud->ShopButton, "ShopButton"},
                                   {&hud->SettingsButton, "SettingsButton"},
                                   {&hud->QuestsButton, "QuestsButton"},
                                   {&hud->QuestsNotificationsPanel, "Badge"}})
            *field = &stage.Scene.CreateGameObject(name, &hudObject);
        for (auto [field, name] : {std::pair{&hud->GoldText, "Gold"},
                                   {&hud->FoodText, "Food"},
                                   {&hud->ScrollsText, "Scrolls"},
                                   {&hud->TowerLevelText, "Level"},
                                   {&hud->QuestsNotificationsText, "BadgeText"}})
            *field = &stage.Scene.CreateGameObject(name, &hudObject).AddComponent<brindle::Text>();
        stage.Scene.BringToLife(hudObject);
        // Subscribed after the HUD has come to life, so a menu event published while it wakes
        // would not be recorded.
        opened.Subscribe<UiMenuOpenedEvent>([this](const UiMenuOpenedEvent& e) {
            menusOpened.push_back(e.ShowResourcesBar);
            return true;
        });
    }

    // Name of the screen on top of the back stack, or an empty string when the stack is empty.
    std::string topName() const {
        BackstackHandlerBehaviour* top = screens->Top();
        return top ? top->GetGameObject().Name() : "";
    }
    // Active flags in the fixed order resources bar, map, shop, settings, quests; a HUD showing
    // only its bar gives {true, false, false, false, false}. The flag is each object's own, so a
    // hidden parent does not change it, and the quests badge is not included.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (const auto* o :
             {&hud->ResourcesBar, &hud->MapButton, &hud->ShopButton, &hud->SettingsButton, &hud->QuestsButton})
            out.push_back((*o)->ActiveSelf());
        return out;
    }

    // Declared before the bus reference and the quest manager, which are initialised from it;
    // members are built in declaration order.
    Stage stage;
    EventService& bus;
    FakeBackendClient backend;
    QuestManager quests;
    FakeGate gate;
    std::unique_ptr<UiFactory> factory;
    std::unique_ptr<UiService> screens;
    MainUiBehaviour* hud = nullptr;
    SubscriptionHolder opened{bus};
    // The ShowResourcesBar value of each menu event, in the order of arrival.
    std::vector<bool> menusOpened;
};

}  // namespace brindlemark::testing
