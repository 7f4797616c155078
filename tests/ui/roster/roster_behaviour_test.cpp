/*
 * Drives the roster screen in a staged town UI, both as a browser opened directly with
 * RosterParams and as a selector opened by tapping a place in the tower menu. Input goes in as
 * taps and drags, and results are read from the cards of the shown tab, the screen stack and the
 * player model. In the selector tests the menu sits at level 1 and the roster at level 2, so a
 * drop to 1 after a tap means the choice was taken, while 2 means it was refused. Those tests open
 * the menu first and look up cards only once the roster is on top.
 */
#include "ui/roster/roster_behaviour.hpp"

#include "engine/core/guid.hpp"
#include "tests/ui/town_ui_stage.hpp"
#include "ui/roster/defender_roster_card_behaviour.hpp"
#include "ui/roster/roster_params.hpp"
#include "ui/roster/roster_tab_behaviour.hpp"
#include "ui/roster/spell_roster_card_behaviour.hpp"
#include "ui/tower_menu/defender_card_behaviour.hpp"
#include "ui/tower_menu/drag_slot_behaviour.hpp"
#include "ui/tower_menu/menu_behaviour.hpp"
#include "ui/tower_menu/spell_card_behaviour.hpp"
#include "ui/tower_menu/spell_info_behaviour.hpp"
#include "ui/tower_menu/weapon_card_behaviour.hpp"
#include "ui/widgets/flag_button_behaviour.hpp"
#include "ui/widgets/tab_control_behaviour.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

// Stands for an empty cell in a floor's AssignedDefenders.
const std::string NIL = brindle::Guid::NilText();
// The three ids also form the second half of the defender cards' tags, so they have to match the
// staged player's defenders or card() finds nothing.
const std::string BOWMAN = "3f9c2a71-5b4e-4d08-9a61-7c2e8b5d1f03";
const std::string SECOND_BOWMAN = "e51b7c09-2d6a-4e83-8f47-1b9c3a6d5e24";
const std::string RIFLEMAN = "a8d41e62-0c7b-4f95-b3e2-6d1f9a4c7e58";

class RosterBehaviourTest : public testing::TownUiStage {
protected:
    // Null when the roster has no tab control, so a test can assert on it before using tab(),
    // which dereferences the result unchecked.
    brindle::GameObject* shownTab(const RosterBehaviour& roster) const {
        return roster.Tabs() ? roster.Tabs()->ActiveTab() : nullptr;
    }
    RosterTabBehaviour& tab(const RosterBehaviour& roster) {
        return *shownTab(roster)->GetComponent<RosterTabBehaviour>();
    }
    brindle::GameObject& content(const RosterBehaviour& roster) { return *tab(roster).Content.Get(); }
    // Looks only in the content of the tab now shown: a card of another tab is not found until
    // that tab is active. The whole tag has to match, key and id, and null means no such card.
    template <class Card>
    Card* card(const RosterBehaviour& roster, const std::string& tag) {
        for (Card* c : live<Card>(content(roster)))
            if (c->Tag == tag) return c;
        return nullptr;
    }
};

TEST_F(RosterBehaviourTest, TheBrowserFillsWholeRowsAndSwitchesTabs) {
    // A tab argument of -1 ends up on index 0, as checked below; a later test passes 2 and finds
    // spell cards straight away.
    brindle::GameObject* screen = open("TowerMenu\\Roster", RosterParams(false, -1, std::nullopt));
    ASSERT_NE(screen, nullptr);
    const RosterBehaviour& roster = *screen->GetComponent<RosterBehaviour>();
    ASSERT_NE(shownTab(roster), nullptr);
    EXPECT_EQ(roster.Tabs()->TabIndex(), 0);
    // Three defenders in rows of five, at least four rows: 3 cards and 17 empty ones.
    EXPECT_EQ(live<DefenderRosterCardBehaviour>(content(roster)).size(), 20u);
    // Rows() counts rows with real cards, not the padded grid: 3 defenders at five a row need 1
    // row, although 20 cells are built.
    EXPECT_EQ(tab(roster).Rows(), 1);
    // Spacer, border, four rows, border, spacer; the grid itself comes last.
    EXPECT_EQ(tab(roster).Background->GetTransform().ChildCount(), 9u);
    EXPECT_FALSE(roster.MassHealingButton->ActiveSelf()) << "nobody is wounded";

    // content() follows the active tab, so the same call after each tap reads the newly shown tab.
    tap(at(roster.MagicTabFlag.Get()));
    EXPECT_EQ(roster.Tabs()->TabIndex(), 2);
    EXPECT_EQ(live<SpellRosterCardBehaviour>(content(roster)).size(), 15u) << "three spells, five rows of three";
    tap(at(roster.WeaponsTabFlag.Get()));
    // Empty places are weapon cards too: 15 cells here, of which Count() reports the 2 real
    // weapons.
    EXPECT_EQ(live<WeaponCardBehaviour>(content(roster)).size(), 15u);
    EXPECT_EQ(tab(roster).Count(), 2) << "every owned weapon of a floor the player has";
}

TEST_F(RosterBehaviourTest, ATapOnAWeaponOpensASelectorForItsFloorTypeAlone) {
    brindle::GameObject* menuObject = open("TowerMenu\\Menu");
    MenuBehaviour& menu = *menuObject->GetComponent<MenuBehaviour>();
    tap(at(menu.WeaponSlot(EZoneType::Rifle)));
    ASSERT_EQ(screens->Level(), 2);
    // The cast is unchecked and relies on the level assertion above, which shows that a second
    // screen was opened over the menu.
    const RosterBehaviour& roster = *static_cast<RosterBehaviour*>(screens->Top());
    EXPECT_TRUE(roster.QuickAssign);
    EXPECT_EQ(roster.Tabs()->TabIndex(), 1) << "the tab bar's own start announcement does not switch it back";
    EXPECT_FALSE(roster.DefendersTabFlag) << "a selector keeps only its own tab";
    EXPECT_FALSE(roster.MagicTabFlag);
    EXPECT_EQ(tab(roster).Count(), 1) << "only rifles";
    WeaponCardBehaviour* rifle = card<WeaponCardBehaviour>(roster, "weapon_roster_key|rifle-1");
    ASSERT_NE(rifle, nullptr);
    tap(at(rifle));
    EXPECT_EQ(screens->Level(), 1) << "the choice closes the roster";
    EXPECT_EQ(floor(EZoneType::Rifle).AssignedWeapon(), "rifle-1");
    EXPECT_EQ(live<WeaponCardBehaviour>(*menuObject).size(), 2u);
}

TEST_F(RosterBehaviourTest, ASelectedDefenderTakesTheTappedCellAndOnlyFreeWholeOnesCanBeChosen) {
    brindle::GameObject* menuObject = open("TowerMenu\\Menu");
    MenuBehaviour& menu = *menuObject->GetComponent<MenuBehaviour>();
    brindle::GameObject* bin = stage->Scene.FindWithTag("DeleteBin");
    // A defender standing on the tower cannot be chosen, so the rifle floor's first cell is
    // emptied before the selector opens.
    drag(at(menu.DefenderSlot(EZoneType::Rifle, 0)), at(bin));
    ASSERT_EQ(floor(EZoneType::Rifle).AssignedDefenders[0], NIL);

    tap(at(menu.DefenderSlot(EZoneType::Bow, 2)));
    ASSERT_EQ(screens->Level(), 2);
    const RosterBehaviour& roster = *static_cast<RosterBehaviour*>(screens->Top());
    EXPECT_EQ(roster.Tabs()->TabIndex(), 0);
    tap(at(card<DefenderRosterCardBehaviour>(roster, "defender_roster_key|" + BOWMAN)));
    EXPECT_EQ(screens->Level(), 2) << "a defender on the tower cannot be chosen";
    tap(at(card<DefenderRosterCardBehaviour>(roster, "defender_roster_key|" + RIFLEMAN)));
    EXPECT_EQ(screens->Level(), 1);
    // The tapped cell had index 2, so the rifleman lands in the third place; the two bowmen before
    // it and the empty cell after it stay as they were.
    EXPECT_EQ(floor(EZoneType::Bow).AssignedDefenders,
              (std::vector<std::string>{BOWMAN, SECOND_BOWMAN, RIFLEMAN, NIL}));
    // Two bowmen and the moved rifleman: the cell emptied by the drag no longer adds a card.
    EXPECT_EQ(live<DefenderCardBehaviour>(*menuObject).size(), 3u);

    // The drag and the choice both changed the floors, yet exactly one save is expected in total,
    // made on leaving the menu and holding the final zones.
    menu.HandleBackButtonClick();
    frames(1);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].TowerZones, models.PlayerModel.TowerZones);
}

TEST_F(RosterBehaviourTest, TheBrowserOpensASpellsInfoWithTheOwnedRecord) {
    // Set before the roster opens; it comes back as the 1 in the counter text "1/3", which ties
    // the info window to the player's own record.
    models.PlayerModel.Spells[1].Count = 1;  // stunning
    brindle::GameObject* screen = open("TowerMenu\\Roster", RosterParams(false, 2, std::nullopt));
    ASSERT_NE(screen, nullptr);
    const RosterBehaviour& roster = *screen->GetComponent<RosterBehaviour>();
    tap(at(card<SpellRosterCardBehaviour>(roster, "spell_roster_key|stunning")));
    // In the browser a tap puts the info window over the roster, so level 2 here is the info and
    // not a selector.
    ASSERT_EQ(screens->Level(), 2);
    auto* info = screens->Top()->GetGameObject().GetComponent<SpellInfoBehaviour>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(text(info->NameLabel), "Оглушение");
    EXPECT_EQ(text(info->CounterText), "1/3");
    EXPECT_TRUE(info->RechargeButton->ActiveSelf());
}

TEST_F(RosterBehaviourTest, ASpellInASlotOrWithoutChargesCannotBeChosen) {
    // Gives the test a second reason for refusal: heal-castle has no charges, while roots already
    // sits in the slot.
    models.PlayerModel.Spells[2].Count = 0;  // heal-castle
    brindle::GameObject* menuObject = open("TowerMenu\\Menu");
    MenuBehaviour& menu = *menuObject->GetComponent<MenuBehaviour>();
    // Every spell place is taken, but the spell card itself still opens the roster.
    tap(at(live<SpellCardBehaviour>(*menuObject).at(0)));
    ASSERT_EQ(screens->Level(), 2);
    const RosterBehaviour& roster = *static_cast<RosterBehaviour*>(screens->Top());
    EXPECT_EQ(roster.Tabs()->TabIndex(), 2);
    tap(at(card<SpellRosterCardBehaviour>(roster, "spell_roster_key|roots")));
    tap(at(card<SpellRosterCardBehaviour>(roster, "spell_roster_key|heal-castle")));
    // One check covers both taps, since accepting either spell would have closed the roster and
    // left level 1.
    EXPECT_EQ(screens->Level(), 2);
    tap(at(card<SpellRosterCardBehaviour>(roster, "spell_roster_key|stunning")));
    EXPECT_EQ(screens->Level(), 1);
    // The choice replaces the spell in slot 0 rather than adding one, so the size stays 1 and the
    // counter stays full.
    EXPECT_EQ(*models.PlayerModel.AssignedSpells.Get(0), "stunning");
    EXPECT_EQ(models.PlayerModel.AssignedSpells.size(), 1u);
    EXPECT_EQ(text(menu.FreeSpellsCounter), "1 / 1");
}

}  // namespace
}  // namespace brindlemark
