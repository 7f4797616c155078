/*
 * Checks that assigning and removing spells updates the player's slots, keeps them in the order
 * they were filled and sends a message when something changed. The tests read the slots from the
 * shared model, with their order, and the messages from the fixture's sent list.
 */
#include "progression/magic_manager.hpp"

#include "tests/progression/manager_fixture.hpp"

#include <string>
#include <utility>
#include <vector>

namespace brindlemark {
namespace {

class MagicManagerTest : public ManagerFixture {
protected:
    std::vector<std::pair<int, std::string>> slots() const {
        return {models.PlayerModel.AssignedSpells.begin(), models.PlayerModel.AssignedSpells.end()};
    }

    MagicManager manager{bus, models};
};

TEST_F(MagicManagerTest, AssigningReplacesTheSlotAndLeavesOtherSlotsAlone) {
    manager.AssignSpell("coolness", 2);
    manager.AssignSpell("roots", 0);
    // Slot 2 keeps its place in front when its spell is replaced, and one kind may sit in two
    // slots.
    manager.AssignSpell("roots", 2);
    EXPECT_EQ(slots(), (std::vector<std::pair<int, std::string>>{{2, "roots"}, {0, "roots"}}));
    EXPECT_EQ(sent, (std::vector<std::string>(3, "spells")));
}

TEST_F(MagicManagerTest, RemovingEmptiesOnlyTheFirstSlotHoldingTheKind) {
    manager.AssignSpell("roots", 3);
    manager.AssignSpell("coolness", 0);
    manager.AssignSpell("roots", 1);
    sent.clear();

    // First means first filled, not lowest numbered: slot 3 is emptied and slot 1 stays. Removing
    // a kind that is in no slot sends nothing.
    manager.RemoveSpell("roots");
    EXPECT_EQ(slots(), (std::vector<std::pair<int, std::string>>{{0, "coolness"}, {1, "roots"}}));
    manager.RemoveSpell("stunning");
    EXPECT_EQ(sent, (std::vector<std::string>{"spells"}));

    // Moving a card: out of its slot, into another.
    manager.RemoveSpell("coolness");
    manager.AssignSpell("coolness", 4);
    EXPECT_EQ(slots(), (std::vector<std::pair<int, std::string>>{{1, "roots"}, {4, "coolness"}}));
}

}  // namespace
}  // namespace brindlemark
