/*
 * Checks the upgrade mark on the stunning card of the roster's magic tab, first over a shared
 * table of cases and then on one open card that receives events. The player record and the seen
 * list are prepared first, then load() runs, and only then is the roster opened, so the card
 * starts from the prepared state.
 */
#include "ui/roster/spell_roster_card_behaviour.hpp"

#include "foundation/events/spell_upgraded_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "tests/ui/upgrade_mark_stage.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

using testing::UPGRADE_MARK_CASES;
using testing::UpgradeMarkCase;

const char* const STUNNING_CARD = "spell_roster_key|stunning";
constexpr int MAGIC_TAB = 2;

class SpellRosterCardBehaviourTest : public testing::UpgradeMarkStage {
protected:
    // Not in the only spell slot, so that the selector lists it as a choice.
    SpellPersistentModel& stunning() { return models.PlayerModel.Spells[1]; }
};

class SpellRosterCardBehaviourMarkTest : public SpellRosterCardBehaviourTest,
                                         public ::testing::WithParamInterface<UpgradeMarkCase> {};

TEST_P(SpellRosterCardBehaviourMarkTest, TheMarkShowsInTheBrowserWhileAnUpgradeIsPossibleAndQuietsOnceSeen) {
    const UpgradeMarkCase& c = GetParam();
    // At its highest level a spell has nothing left to upgrade to, which is how a row without a
    // possible upgrade is produced.
    if (!c.possible) stunning().UpgradeLevel = balance.GetSpellMaxUpgradeLevel("stunning");
    // The seen ids are given as a JSON array.
    if (c.seen) seen(R"(["stunning"])");
    load();
    const SpellRosterCardBehaviour* card =
        this->card<SpellRosterCardBehaviour>(roster(MAGIC_TAB, c.browsing), STUNNING_CARD);
    ASSERT_NE(card, nullptr);
    expectMark(card->UpgradeIcon, c);
}

// Each instance takes its row's name, so a failure names the case. GoogleTest requires these names
// to be unique.
INSTANTIATE_TEST_SUITE_P(Table, SpellRosterCardBehaviourMarkTest, ::testing::ValuesIn(UPGRADE_MARK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpellRosterCardBehaviourTest, ALookQuietsTheMarkAndTheLastLevelTakesItAway) {
    load();
    const SpellRosterCardBehaviour* card = this->card<SpellRosterCardBehaviour>(roster(MAGIC_TAB, true), STUNNING_CARD);
    ASSERT_NE(card, nullptr);
    // The mark has to start out lively, or the quiet state checked below would prove nothing.
    ASSERT_TRUE(lively(card->UpgradeIcon));
    stage->Events.SendMessage(VisitedEntityEvent(EEntityType::Spell, false, "roots"));
    EXPECT_TRUE(lively(card->UpgradeIcon)) << "another spell";
    stage->Events.SendMessage(VisitedEntityEvent(EEntityType::Spell, false, "stunning"));
    EXPECT_TRUE(quiet(card->UpgradeIcon));

    // The spell manager raises the record before it announces the upgrade.
    stunning().UpgradeLevel = balance.GetSpellMaxUpgradeLevel("stunning");
    // The event's model is looked up at the level just raised, so the record has to change first,
    // and the balance has to hold a model for that level because the pointer is dereferenced
    // unchecked.
    stage->Events.SendMessage(
        SpellUpgradedEvent(*balance.GetSpellModel("stunning", stunning().UpgradeLevel), stunning(), true));
    EXPECT_FALSE(shown(card->UpgradeIcon));
}

}  // namespace
}  // namespace brindlemark
