#include "ui/tower_menu/menu_behaviour.hpp"

#include "engine/anim/anim_types.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/events/ui_mobile_back_event.hpp"
#include "foundation/factories/ui_factory.hpp"
#include "foundation/services/game_model_service.hpp"
#include "foundation/services/time_service.hpp"
#include "foundation/services/ui_service.hpp"
#include "progression/backend/offline_backend_client.hpp"
#include "progression/defenders_manager.hpp"
#include "progression/magic_manager.hpp"
#include "tests/support/fake_backend_client.hpp"
#include "tests/support/stage.hpp"
#include "ui/tower_menu/defender_card_behaviour.hpp"
#include "ui/tower_menu/defender_selector_result.hpp"
#include "ui/tower_menu/drag_slot_behaviour.hpp"
#include "ui/tower_menu/spell_card_behaviour.hpp"
#include "ui/tower_menu/weapon_card_behaviour.hpp"
#include "ui/ui_types.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

const std::string NIL = brindle::Guid::NilText();
const std::string BOWMAN = "3f9c2a71-5b4e-4d08-9a61-7c2e8b5d1f03";
const std::string SECOND_BOWMAN = "e51b7c09-2d6a-4e83-8f47-1b9c3a6d5e24";
const std::string RIFLEMAN = "a8d41e62-0c7b-4f95-b3e2-6d1f9a4c7e58";

// The tower menu of the built-in player (a Bow floor with two defenders, a Rifle floor with one, three places,
// one spell place holding "roots") opened on the game's templates, driven by pointer input in screen pixels.
class MenuBehaviourTest : public ::testing::Test {
protected:
    MenuBehaviourTest()
        : stage(testing::Stage::WithGameAssets([](brindle::TypeRegistry& r) {
              brindle::registerAnimTypes(r);
              registerUiTypes(r);
          })),
          ui(stage->Scene),
          texts(stage->Assets()),
          offline(texts),
          time(stage->Scene.GetTime()),
          models(balance),
          magic(stage->Events, models) {
        offline.LoadBalanceData([this](const BackendError&, std::optional<BalanceData> data) {
            if (data) balance.Init(std::move(*data));
        });
        offline.LoadPlayerModel([this](const BackendError&, std::optional<LoadPlayerModelResult> result) {
            if (result) models.PlayerModel = std::move(result->PlayerModel);
        });
        backend.OnSaveAssignments = [this](const PlayerModel& model, const IBackendClient::Callback<>& answer) {
            saved.push_back(model);
            answer(std::nullopt);
        };
        defenders.Inject(stage->Events, models, time, &backend, balance);
        brindle::GameObject& canvasObject = stage->Scene.CreateGameObject("Canvas");
        canvasObject.AddComponent<brindle::Canvas>();
        factory = std::make_unique<UiFactory>(stage->Services(), &canvasObject);
        screens = std::make_unique<UiService>(stage->Events, time, *factory);
        ui.SetScreenSize(1920, 1080);
        registerUiMethods(ui.Methods());
        brindle::Container& c = stage->Container;
        c.BindInstance(models);
        c.BindInstance(defenders);
        c.BindInstance(magic);
        c.BindInstance(*screens);
        c.BindInstance(*factory);
        c.BindInstance<IBackendClient>(backend);
        c.BindInstance(ui);
        c.BindInstance(ui.Events());
        c.BindInstance(ui.Methods());
        c.Build();
    }

    MenuBehaviour& open() {
        brindle::GameObject* screen = screens->AddToBackstack("TowerMenu\\Menu");
        EXPECT_NE(screen, nullptr);
        frames(2);
        return *screen->GetComponent<MenuBehaviour>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            stage->Scene.Tick(0.02f);
            ui.UpdateLayout();
        }
    }
    void send(brindle::PointerInput::Phase phase, brindle::Vector2 at) {
        ui.Events().Process({phase, 0, at.x, 1080 - at.y});
    }
    static brindle::Vector2 at(const DragSlotBehaviour* slot) { return slot->GetTransform().Position().XY(); }
    void tap(brindle::Vector2 point) {
        send(brindle::PointerInput::Phase::Down, point);
        frames(1);
        send(brindle::PointerInput::Phase::Up, point);
        frames(1);
    }
    void drag(brindle::Vector2 from, brindle::Vector2 to) {
        send(brindle::PointerInput::Phase::Down, from);
        frames(1);
        for (int i = 1; i <= 4; ++i) {
            send(brindle::PointerInput::Phase::Move, from + (to - from) * (i / 4.0f));
            frames(1);
        }
        frames(30);
        send(brindle::PointerInput::Phase::Up, to);
        frames(30);
    }
    template <class Card>
    int count(const MenuBehaviour& menu) const {
        int n = 0;
        for (brindle::Transform* child : menu.GetTransform().Children())
            n += child->GetGameObject().GetComponent<Card>() && !child->GetGameObject().IsDestroyed() ? 1 : 0;
        return n;
    }
    std::string text(const MenuBehaviour& menu, const brindle::Ref<brindle::Text>& ref) const {
        (void)menu;
        return ref ? ref->Content : "(none)";
    }
    const TowerZoneModel& floor(EZoneType type) const {
        for (const TowerZoneModel& f : models.PlayerModel.TowerZones)
            if (f.ZoneType == type) return f;
        throw std::runtime_error("no floor");
    }

    std::unique_ptr<testing::Stage> stage;
    brindle::UiSystem ui;
    brindle::TextResources texts;
    OfflineBackendClient offline;
    TimeService time;
    BalanceService balance;
    GameModelService models;
    MagicManager magic;
    DefendersManager defenders;
    FakeBackendClient backend;
    std::unique_ptr<UiFactory> factory;
    std::unique_ptr<UiService> screens;
    std::vector<PlayerModel> saved;
};

TEST_F(MenuBehaviourTest, OpensWithCardsCountersAndLocks) {
    brindle::LogCapture log;
    MenuBehaviour& menu = open();
    EXPECT_EQ(count<DefenderCardBehaviour>(menu), 3);
    EXPECT_EQ(count<WeaponCardBehaviour>(menu), 2);
    EXPECT_EQ(count<SpellCardBehaviour>(menu), 1);
    EXPECT_EQ(text(menu, menu.FreeDefendersCounter), "3 / 3");
    EXPECT_EQ(text(menu, menu.FreeSpellsCounter), "1 / 1");
    EXPECT_EQ(menu.WeaponSlot(EZoneType::Mortar), nullptr) << "no Mortar floor";
    ASSERT_NE(menu.WeaponSlot(EZoneType::Bow), nullptr);
    EXPECT_EQ(menu.WeaponSlot(EZoneType::Bow)->Tag, "weapon_key|bow-1");
    // Every place is taken: empty cells of owned floors ignore taps, cells of missing floors are closed.
    EXPECT_FALSE(menu.DefenderSlot(EZoneType::Bow, 2)->TouchEnabled());
    EXPECT_TRUE(menu.DefenderSlot(EZoneType::Bow, 0)->TouchEnabled());
    EXPECT_FALSE(menu.DefenderSlot(EZoneType::Mortar, 0)->Active());
    EXPECT_TRUE(menu.DefenderSlot(EZoneType::Bow, 3)->Active());
    for (int slot = 0; slot < MenuBehaviour::MAX_SPELL_SLOTS; ++slot)
        EXPECT_FALSE(menu.SpellSlot(slot)->TouchEnabled());
    EXPECT_EQ(menu.DefenderSlot(EZoneType::Bow, 2)->GetGameObject().Name(), "TowerDefenderEmptySlotOnBowFloor");
    EXPECT_FALSE(log.Contains(brindle::LogLevel::Error, ""));
    // Placing the cards re-recorded every defender where it stood.
    EXPECT_EQ(floor(EZoneType::Bow).AssignedDefenders, (std::vector<std::string>{BOWMAN, SECOND_BOWMAN, NIL, NIL}));
}

TEST_F(MenuBehaviourTest, BinTapAndSwapEndInOneSavedAssignment) {
    MenuBehaviour& menu = open();
    // The rifleman into the bin: a place is free and the empty cells open.
    brindle::GameObject* bin = stage->Scene.FindWithTag("DeleteBin");
    ASSERT_NE(bin, nullptr);
    drag(at(menu.DefenderSlot(EZoneType::Rifle, 0)), bin->GetTransform().Position().XY());
    EXPECT_EQ(count<DefenderCardBehaviour>(menu), 2);
    EXPECT_EQ(text(menu, menu.FreeDefendersCounter), "2 / 3");
    EXPECT_EQ(floor(EZoneType::Rifle).AssignedDefenders[0], NIL);
    ASSERT_TRUE(menu.DefenderSlot(EZoneType::Bow, 2)->TouchEnabled());

    // A tap on the empty Bow cell 2 asks for the roster; its choice (the rifleman) goes into that cell.
    brindle::Log::SetConsoleEnabled(false);
    tap(at(menu.DefenderSlot(EZoneType::Bow, 2)));
    brindle::Log::SetConsoleEnabled(true);
    ASSERT_NE(screens->AddToBackstack("Test\\TestScreen"), nullptr);
    screens->PopBackstack(DefenderSelectorResult(*models.GetDefender(RIFLEMAN)));
    frames(2);
    EXPECT_EQ(floor(EZoneType::Bow).AssignedDefenders,
              (std::vector<std::string>{BOWMAN, SECOND_BOWMAN, RIFLEMAN, NIL}));
    EXPECT_EQ(count<DefenderCardBehaviour>(menu), 3);

    // The first bowman dropped on the rifleman: the two swap.
    drag(at(menu.DefenderSlot(EZoneType::Bow, 0)), at(menu.DefenderSlot(EZoneType::Bow, 2)));
    EXPECT_EQ(floor(EZoneType::Bow).AssignedDefenders,
              (std::vector<std::string>{RIFLEMAN, SECOND_BOWMAN, BOWMAN, NIL}));
    EXPECT_EQ(text(menu, menu.FreeDefendersCounter), "3 / 3");

    EXPECT_TRUE(saved.empty()) << "nothing is sent before the menu closes";
    menu.HandleBackButtonClick();
    frames(1);
    ASSERT_EQ(saved.size(), 1u) << "sent once, by the back button";
    EXPECT_EQ(saved[0].TowerZones, models.PlayerModel.TowerZones);
    EXPECT_EQ(screens->Level(), 0);
}

TEST_F(MenuBehaviourTest, TheBackKeyAlsoSavesTheAssignment) {
    MenuBehaviour& menu = open();
    brindle::GameObject* bin = stage->Scene.FindWithTag("DeleteBin");
    drag(at(menu.DefenderSlot(EZoneType::Bow, 1)), bin->GetTransform().Position().XY());
    stage->Events.SendMessage(UiMobileBackEvent());
    frames(1);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].TowerZones[0].AssignedDefenders, (std::vector<std::string>{BOWMAN, NIL, NIL, NIL}));
}

TEST_F(MenuBehaviourTest, AutofillPlacesCellByCellAcrossTheFloorsUpToTheLimit) {
    MenuBehaviour& menu = open();
    models.PlayerModel.Properties.MaxSpells = 2;
    menu.HandleAutofillButton();
    frames(2);
    // Bow and Rifle floors in that order: cell 0 of both, then cell 1 of the Bow floor; three places.
    const auto& bow = floor(EZoneType::Bow).AssignedDefenders;
    const auto& rifle = floor(EZoneType::Rifle).AssignedDefenders;
    EXPECT_NE(bow[0], NIL);
    EXPECT_NE(bow[1], NIL);
    EXPECT_NE(rifle[0], NIL);
    EXPECT_EQ(bow[2], NIL);
    EXPECT_EQ(rifle[1], NIL);
    EXPECT_EQ(count<DefenderCardBehaviour>(menu), 3);
    EXPECT_EQ(text(menu, menu.FreeDefendersCounter), "3 / 3");
    EXPECT_EQ(models.PlayerModel.AssignedSpells.size(), 2u) << "spells with charges, in record order";
    EXPECT_EQ(*models.PlayerModel.AssignedSpells.Get(0), "roots");
    EXPECT_EQ(*models.PlayerModel.AssignedSpells.Get(1), "stunning");
    EXPECT_EQ(count<SpellCardBehaviour>(menu), 2);
}

TEST(MenuBehaviourDefenderContextTest, FitByFloor) {
    using C = MenuBehaviour::DefenderContext;
    const C onlyBow{"a", {EZoneType::Bow}, 1};
    const C bowAndRifle{"b", {EZoneType::Bow, EZoneType::Rifle}, 1};
    const C none{"c", {}, 1};
    EXPECT_EQ(onlyBow.GetRatioByFloor(EZoneType::Bow), 2);
    EXPECT_EQ(onlyBow.GetRatioByFloor(EZoneType::Rifle), 0);
    EXPECT_EQ(bowAndRifle.GetRatioByFloor(EZoneType::Bow), 1);
    EXPECT_EQ(none.GetRatioByFloor(EZoneType::Bow), 0);
}

}  // namespace
}  // namespace brindlemark
