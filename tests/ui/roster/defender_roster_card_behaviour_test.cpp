/*
 * Checks the upgrade mark on the defender cards of the roster: when it shows, when it goes quiet,
 * and how cards of one kind differ. The stage base loads the player and opens the roster; the
 * tests change the player's records before loading or send events to an open screen. An upgrade
 * concerns a single record, while a visit concerns the whole kind, and two bowmen are there to
 * tell these apart.
 */
#include "ui/roster/defender_roster_card_behaviour.hpp"

#include "foundation/events/defender_upgraded_event.hpp"
#include "foundation/events/visited_entity_event.hpp"
#include "tests/ui/upgrade_mark_stage.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

using testing::UPGRADE_MARK_CASES;
using testing::UpgradeMarkCase;

const std::string BOWMAN = "3f9c2a71-5b4e-4d08-9a61-7c2e8b5d1f03";
const std::string SECOND_BOWMAN = "e51b7c09-2d6a-4e83-8f47-1b9c3a6d5e24";
constexpr int DEFENDERS_TAB = 0;

class DefenderRosterCardBehaviourTest : public testing::UpgradeMarkStage {
protected:
    // Gives a reference into the player's model, so writing to it changes the stored defender. An
    // unknown id throws and fails the test at once.
    DefenderPersistentModel& record(const std::string& id) {
        for (DefenderPersistentModel& r : models.PlayerModel.Defenders)
            if (r.Id == id) return r;
        throw std::runtime_error("no defender " + id);
    }
    // Cards are found by an object name made of this prefix and the record's id, so two defenders
    // of one kind stay apart.
    DefenderRosterCardBehaviour* cardOf(const brindle::GameObject& screen, const std::string& id) {
        return card<DefenderRosterCardBehaviour>(screen, "defender_roster_key|" + id);
    }
};

class DefenderRosterCardBehaviourMarkTest : public DefenderRosterCardBehaviourTest,
                                            public ::testing::WithParamInterface<UpgradeMarkCase> {};

TEST_P(DefenderRosterCardBehaviourMarkTest, TheMarkShowsInTheBrowserWhileAnUpgradeIsPossibleAndQuietsOnceSeen) {
    const UpgradeMarkCase& c = GetParam();
    // At the highest level no upgrade is left. This and the seen kinds are set before load, so the
    // cards start with them.
    if (!c.possible) record(BOWMAN).UpgradeLevel = balance.GetDefenderMaxUpgradeLevel("bowman");
    if (c.seen) seen(R"(["bowman"])");
    load();
    const DefenderRosterCardBehaviour* card = cardOf(roster(DEFENDERS_TAB, c.browsing), BOWMAN);
    ASSERT_NE(card, nullptr);
    expectMark(card->UpgradeIcon, c);
}

INSTANTIATE_TEST_SUITE_P(Table, DefenderRosterCardBehaviourMarkTest, ::testing::ValuesIn(UPGRADE_MARK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefenderRosterCardBehaviourTest, AnUpgradeOfOneDefenderLeavesTheOtherOfItsKindAsItWas) {
    load();
    brindle::GameObject& screen = roster(DEFENDERS_TAB, true);
    const DefenderRosterCardBehaviour* first = cardOf(screen, BOWMAN);
    const DefenderRosterCardBehaviour* second = cardOf(screen, SECOND_BOWMAN);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(shown(first->UpgradeIcon) && shown(second->UpgradeIcon));

    // The manager raises the first record of the kind and announces it by kind.
    DefenderPersistentModel& upgraded = record(BOWMAN);
    upgraded.UpgradeLevel = balance.GetDefenderMaxUpgradeLevel("bowman");
    const DefenderModel top = *balance.GetDefenderModel("bowman", upgraded.UpgradeLevel);
    // Fills the health to the new maximum, so that record and model agree in the event.
    upgraded.Health = top.Health.MaxValue;
    // The event carries the upgraded record along with the model, which lets a card tell its own
    // defender from another bowman.
    stage->Events.SendMessage(DefenderUpgradedEvent(top, upgraded, true));

    EXPECT_FALSE(shown(first->UpgradeIcon)) << "the last level";
    EXPECT_EQ(first->Model()->Health.MaxValue, top.Health.MaxValue);
    EXPECT_EQ(text(first->Level), std::to_string(top.PlayerLevel));
    EXPECT_TRUE(shown(second->UpgradeIcon)) << "the second bowman was not upgraded";
    EXPECT_EQ(second->Model()->Id, SECOND_BOWMAN);
    // The second bowman still has the values of level 1.
    EXPECT_EQ(second->Model()->PlayerLevel, balance.GetDefenderModel("bowman", 1)->PlayerLevel);
}

TEST_F(DefenderRosterCardBehaviourTest, ALookAtTheKindQuietsEveryCardOfIt) {
    load();
    brindle::GameObject& screen = roster(DEFENDERS_TAB, true);
    // The visit names the kind and no record, so both bowmen go quiet while the rifleman's mark
    // stays lively.
    stage->Events.SendMessage(VisitedEntityEvent(EEntityType::Defender, false, "bowman"));
    EXPECT_TRUE(quiet(cardOf(screen, BOWMAN)->UpgradeIcon));
    EXPECT_TRUE(quiet(cardOf(screen, SECOND_BOWMAN)->UpgradeIcon));
    EXPECT_TRUE(lively(cardOf(screen, "a8d41e62-0c7b-4f95-b3e2-6d1f9a4c7e58")->UpgradeIcon)) << "the rifleman";
}

}  // namespace
}  // namespace brindlemark
