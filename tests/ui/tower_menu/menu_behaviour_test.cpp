/*
 * Opens the tower menu on a town stage and arranges defenders and spells by dragging, tapping and
 * autofill. The floors' lists of assigned defenders in the player's model are the shared state:
 * each change is written there at once, and cards, counters and locks follow. Nothing is sent
 * while the menu is open; leaving it by the button or the back key sends the assignment once, and
 * the stage collects it in saved. The last test checks the floor fit of a defender without a
 * window.
 */
#include "ui/tower_menu/menu_behaviour.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/text.hpp"
#include "foundation/events/ui_mobile_back_event.hpp"
#include "foundation/services/ui_service.hpp"
#include "tests/ui/town_ui_stage.hpp"
#include "ui/roster/roster_behaviour.hpp"
#include "ui/tower_menu/defender_card_behaviour.hpp"
#include "ui/tower_menu/drag_slot_behaviour.hpp"
#include "ui/tower_menu/spell_card_behaviour.hpp"
#include "ui/tower_menu/weapon_card_behaviour.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

// Marks an empty cell. A floor's list keeps its four entries, and the index is the cell number, so
// a removed defender leaves this value behind and the others do not move up.
const std::string NIL = brindle::Guid::NilText();
const std::string BOWMAN = "3f9c2a71-5b4e-4d08-9a61-7c2e8b5d1f03";
const std::string SECOND_BOWMAN = "e51b7c09-2d6a-4e83-8f47-1b9c3a6d5e24";
const std::string RIFLEMAN = "a8d41e62-0c7b-4f95-b3e2-6d1f9a4c7e58";

class MenuBehaviourTest : public testing::TownUiStage {
protected:
    MenuBehaviour& open() { return *TownUiStage::open("TowerMenu\\Menu")->GetComponent<MenuBehaviour>(); }
    template <class Card>
    int count(const MenuBehaviour& menu) const {
        return static_cast<int>(live<Card>(menu.GetGameObject()).size());
    }
    static std::string text(const MenuBehaviour&, const brindle::Ref<brindle::Text>& ref) {
        return TownUiStage::text(ref);
    }
};

TEST_F(MenuBehaviourTest, OpensWithCardsCountersAndLocks) {
    // Starts before the menu opens, so that errors logged while it is being built are caught too.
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
    // The first check is a floor the player lacks, the second an empty cell of an owned floor.
    EXPECT_FALSE(menu.DefenderSlot(EZoneType::Mortar, 0)->Active());
    EXPECT_TRUE(menu.DefenderSlot(EZoneType::Bow, 3)->Active());
    for (int slot = 0; slot < MenuBehaviour::MAX_SPELL_SLOTS; ++slot)
        EXPECT_FALSE(menu.SpellSlot(slot)->TouchEnabled());
    EXPECT_EQ(menu.DefenderSlot(EZoneType::Bow, 2)->GetGameObject().Name(), "TowerDefenderEmptySlotOnBowFloor");
    EXPECT_FALSE(log.Contains(brindle::LogLevel::Error, ""));
    // Placing the cards re-recorded every defender where it stood.
    EXPECT_EQ(floor(EZoneType::Bow).AssignedDefenders, (std::vector<std::string>{BOWMAN, SECOND_BOWMAN, NIL, NIL}));
}

TEST_F(MenuBehaviourTest, BinAndSwapEndInOneSavedAssignment) {
    MenuBehaviour& menu = open();
    // The rifleman into the bin: a place is free and the empty cells open.
    brindle::GameObject* bin = stage->Scene.FindWithTag("DeleteBin");
    // Fatal, since the drag reads the bin's position.
    ASSERT_NE(bin, nullptr);
    drag(at(menu.DefenderSlot(EZoneType::Rifle, 0)), bin->GetTransform().Position().XY());
    EXPECT_EQ(count<DefenderCardBehaviour>(menu), 2);
    EXPECT_EQ(text(menu, menu.FreeDefendersCounter), "2 / 3");
    EXPECT_EQ(floor(EZoneType::Rifle).AssignedDefenders[0], NIL);
    // The tap below depends on this cell being open.
    ASSERT_TRUE(menu.DefenderSlot(EZoneType::Bow, 2)->TouchEnabled());

    // A tap on the now open Bow cell 2 asks the roster for a defender (chosen there, see the roster's tests);
    // leaving it by its back button changes nothing.
    tap(at(menu.DefenderSlot(EZoneType::Bow, 2)));
    ASSERT_EQ(screens->Level(), 2);
    // The cast is unchecked and relies on the roster being the top screen, which level 2 after the
    // tap stands for.
    static_cast<RosterBehaviour*>(screens->Top())->HandleBackButtonClick();
    frames(2);
    ASSERT_EQ(screens->Level(), 1);

    // The first bowman dropped on the second: the two swap.
    drag(at(menu.DefenderSlot(EZoneType::Bow, 0)), at(menu.DefenderSlot(EZoneType::Bow, 1)));
    // The ids change places within the floor's list and nobody leaves, so the counter below stays
    // at 2.
    EXPECT_EQ(floor(EZoneType::Bow).AssignedDefenders, (std::vector<std::string>{SECOND_BOWMAN, BOWMAN, NIL, NIL}));
    EXPECT_EQ(text(menu, menu.FreeDefendersCounter), "2 / 3");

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
    // Sent as an event, the way the back key arrives, so the save must not depend on the button's
    // handler being called directly.
    stage->Events.SendMessage(UiMobileBackEvent());
    frames(1);
    ASSERT_EQ(saved.size(), 1u);
    // Cell 1 is emptied and the first bowman keeps cell 0.
    EXPECT_EQ(saved[0].TowerZones[0].AssignedDefenders, (std::vector<std::string>{BOWMAN, NIL, NIL, NIL}));
}

TEST_F(MenuBehaviourTest, AutofillPlacesCellByCellAcrossTheFloorsUpToTheLimit) {
    MenuBehaviour& menu = open();
    // Raised after the menu has opened, so autofill has to read the limit at the moment it is
    // pressed.
    models.PlayerModel.Properties.MaxSpells = 2;
    menu.HandleAutofillButton();
    frames(2);
    // Bow and Rifle floors in that order: cell 0 of both, then cell 1 of the Bow floor; three places.
    const auto& bow = floor(EZoneType::Bow).AssignedDefenders;
    const auto& rifle = floor(EZoneType::Rifle).AssignedDefenders;
    // Three places go to Bow 0, Rifle 0 and Bow 1. Which defender lands where is left open; the
    // test asks just whether a cell is filled.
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

// A defender that fits this floor alone gets 2, one that also fits another floor gets 1, and one
// that does not fit gets 0, so those with no other place rank highest. The last field is 1 in each
// case, which leaves the floor list as the only difference.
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
