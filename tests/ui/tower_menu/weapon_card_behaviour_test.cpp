/*
 * Checks the upgrade mark on a weapon's card in the roster and in the tower menu. The stage loads
 * the player's state, opens a screen and finds the card; messages on the bus then change it while
 * it is open. The mark has three looks, hidden, lively and quiet, and the card's object name
 * follows whether the mark shows, not which of the two visible looks it has. A table shared
 * through the stage's header covers the starting states, and the other tests follow the changes.
 */
#include "ui/tower_menu/weapon_card_behaviour.hpp"

#include "foundation/events/visited_entity_event.hpp"
#include "foundation/events/weapon_upgraded_event.hpp"
#include "tests/ui/upgrade_mark_stage.hpp"
#include "ui/tower_menu/menu_behaviour.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

using testing::UPGRADE_MARK_CASES;
using testing::UpgradeMarkCase;

const char* const BOW_CARD = "weapon_roster_key|bow-1";
constexpr int WEAPONS_TAB = 1;

class WeaponCardBehaviourTest : public testing::UpgradeMarkStage {
protected:
    // Relies on the stage's player having the bow as the first weapon. The reference lets a test
    // change the stored record directly.
    WeaponPersistentModel& bow() { return models.PlayerModel.Weapons[0]; }
    /// The bow's record and model raised to its last level, as the weapons manager announces an upgrade.
    void upgradeBowToTheLastLevel() {
        // The record changes before the message goes out, so a handler that looks in the player
        // model already finds the new level.
        bow().UpgradeLevel = balance.GetWeaponMaxUpgradeLevel("bow-1");
        stage->Events.SendMessage(
            WeaponUpgradedEvent(*balance.GetWeaponModel("bow-1", bow().UpgradeLevel), bow(), true));
    }
};

// Adds the table's parameter to the fixture, keeping the plain tests below free of it.
class WeaponCardBehaviourMarkTest : public WeaponCardBehaviourTest,
                                    public ::testing::WithParamInterface<UpgradeMarkCase> {};

TEST_P(WeaponCardBehaviourMarkTest, TheMarkShowsInTheBrowserWhileAnUpgradeIsPossibleAndQuietsOnceSeen) {
    const UpgradeMarkCase& c = GetParam();
    // The last level is what makes an upgrade impossible here. This and the list of seen weapons
    // are set before loading, so the card is built from them without any message.
    if (!c.possible) bow().UpgradeLevel = balance.GetWeaponMaxUpgradeLevel("bow-1");
    if (c.seen) seen(R"(["bow-1"])");
    load();
    const WeaponCardBehaviour* card = this->card<WeaponCardBehaviour>(roster(WEAPONS_TAB, c.browsing), BOW_CARD);
    ASSERT_NE(card, nullptr);
    expectMark(card->UpgradeIcon, c);
    // Whether the weapon was seen plays no part in the name: a quiet mark still leaves the card
    // with the upgrade name, and a roster opened without browsing never gives it.
    EXPECT_EQ(card->GetGameObject().Name() == WeaponCardBehaviour::UPGRADE_READY_NAME, c.browsing && c.possible)
        << "the tutorial finds the card by that name exactly while its mark shows";
}

INSTANTIATE_TEST_SUITE_P(Table, WeaponCardBehaviourMarkTest, ::testing::ValuesIn(UPGRADE_MARK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponCardBehaviourTest, TheTowerMenuCardNeverShowsTheMark) {
    load();
    brindle::GameObject* menu = open("TowerMenu\\Menu");
    ASSERT_NE(menu, nullptr);
    const auto cards = menu->GetComponentsInChildren<WeaponCardBehaviour>();
    // Without a card the loop below would pass without checking anything.
    ASSERT_FALSE(cards.empty());
    for (const WeaponCardBehaviour* card : cards) {
        ASSERT_TRUE(card->UpgradeIcon) << "the tower menu's card template has no upgrade mark";
        EXPECT_FALSE(shown(card->UpgradeIcon));
        EXPECT_NE(card->GetGameObject().Name(), WeaponCardBehaviour::UPGRADE_READY_NAME);
    }
}

TEST_F(WeaponCardBehaviourTest, ALookAtTheWeaponQuietsTheMarkAndTheLastLevelTakesItAndTheNameAway) {
    load();
    brindle::GameObject& screen = roster(WEAPONS_TAB, true);
    const WeaponCardBehaviour* card = this->card<WeaponCardBehaviour>(screen, BOW_CARD);
    ASSERT_NE(card, nullptr);
    // The mark has to be lively to begin with, or the quiet look checked later would prove
    // nothing.
    ASSERT_TRUE(shown(card->UpgradeIcon));
    ASSERT_TRUE(lively(card->UpgradeIcon));

    // Both the entity type and the kind differ from the bow's.
    stage->Events.SendMessage(VisitedEntityEvent(EEntityType::Spell, false, "rifle-1"));
    EXPECT_TRUE(lively(card->UpgradeIcon)) << "another kind's look changes nothing";
    stage->Events.SendMessage(VisitedEntityEvent(EEntityType::Weapon, false, "bow-1"));
    EXPECT_TRUE(quiet(card->UpgradeIcon));

    upgradeBowToTheLastLevel();
    EXPECT_FALSE(shown(card->UpgradeIcon));
    EXPECT_EQ(card->GetGameObject().Name(), "Card") << "the template's own name";
    // The card takes over the model from the message, so the player level it asks for is that of
    // the new level.
    EXPECT_EQ(card->Model()->PlayerLevel, balance.GetWeaponModel("bow-1", bow().UpgradeLevel)->PlayerLevel);
}

// Has no expectations of its own: it passes if both messages go through without touching a card
// that is gone.
TEST_F(WeaponCardBehaviourTest, AClosedRosterLeavesNoCardListening) {
    load();
    roster(WEAPONS_TAB, true);
    screens->PopBackstack();
    // A few frames let the closed screen be torn down before the messages are sent.
    frames(3);
    // Sanitizers catch a handler left on the bus by a destroyed card.
    stage->Events.SendMessage(VisitedEntityEvent(EEntityType::Weapon, false, "bow-1"));
    upgradeBowToTheLastLevel();
}

}  // namespace
}  // namespace brindlemark
