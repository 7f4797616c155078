/*
 * Checks the static planner BattleZoneBehaviour::PlanField against a table of small fields, with
 * no scene, events or time. Each row gives the squads with their sectors and the sector that was
 * freed, and the result is compared as pairs of squad id and planned sector. The order of the
 * pairs counts too. The squad pointers serve as identities and point at nothing, so the planner
 * may copy and compare them but must not follow them.
 */
#include "battle/zones/battle_zone_behaviour.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindlemark {
namespace {

using Plan = BattleZoneBehaviour::PlanSquad;

// Squads are named by fake addresses; only the planned sectors are compared.
SquadController* squad(int id) { return reinterpret_cast<SquadController*>(static_cast<uintptr_t>(id) * 16); }

// Turns sector numbers into six flags, so from({0, 1}) is true, true and four times false. The
// numbers index the vector unchecked and must lie in 0 to 5.
std::vector<bool> from(std::initializer_list<int> sectors) {
    std::vector<bool> flags(6, false);
    for (int s : sectors) flags[static_cast<size_t>(s)] = true;
    return flags;
}

// The fields are filled by position. The two flags after the priority tell the kinds apart: true,
// false for melee, false, false for ranged and false, true for support.
Plan melee(int id, int sector, std::vector<bool> attack, int priority = 0) {
    return {squad(id), sector, priority, true, false, std::nullopt, std::move(attack)};
}
Plan ranged(int id, int sector, std::vector<bool> attack, int priority = 0) {
    return {squad(id), sector, priority, false, false, std::nullopt, std::move(attack)};
}
// A support squad may act from all six sectors, so the attack flags never decide its move; the
// radius does, and nullopt stands for no cast around it.
Plan support(int id, int sector, std::optional<int> radius) {
    return {squad(id), sector, 0, false, true, radius, from({0, 1, 2, 3, 4, 5})};
}

TEST(BattleZoneBehaviourTest, TheReplanMovesSquadsWhereTheyCanAttack) {
    struct Case {
        const char* name;
        std::vector<Plan> squads;
        int freed;
        // planned sector per squad id, in the plan's order (farthest first)
        std::vector<std::pair<int, int>> expected;
    };
    // Two rows traced: with sector 1 freed, the melee squads from 3 and 5 end in 0 and 1, the
    // nearer one in front. The support squad at 5 with radius 1 stops at 3, one sector from the
    // squad it helps at 2.
    const std::vector<Case> cases = {
        {"a melee squad beyond the freed sector takes it",
         {melee(1, 2, from({0})), ranged(2, 4, from({4}))},
         0,
         {{2, 4}, {1, 0}}},
        {"a ranged squad that may attack from its sector stays",
         {ranged(1, 3, from({3})), melee(2, 5, from({0}))},
         1,
         {{2, 0}, {1, 3}}},
        {"two melee squads follow each other into the freed sectors, then close the gaps",
         {melee(1, 3, from({0, 1})), melee(2, 5, from({0, 1}))},
         1,
         {{2, 1}, {1, 0}}},
        {"a support squad moves within reach of a squad it helps",
         {support(1, 5, 1), ranged(2, 2, from({2}))},
         -1,
         {{1, 3}, {2, 2}}},
        {"a support squad without a cast around it stays",
         {support(1, 5, std::nullopt), ranged(2, 2, from({2}))},
         -1,
         {{1, 5}, {2, 2}}},
        {"a squad that cannot attack steps towards the tower to a free sector it can attack from",
         {ranged(1, 4, from({1})), ranged(2, 2, from({2}))},
         -1,
         {{1, 1}, {2, 2}}},
        {"within a sector the squad of higher priority comes first",
         {ranged(1, 3, from({3}), 1), ranged(2, 3, from({3}), 5)},
         -1,
         {{1, 3}, {2, 3}}},
        {"squads without a sector are not planned", {ranged(1, -1, from({0}))}, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> planned;
        // Dividing the address by 16 undoes the multiplication in squad() and gives the id back.
        for (const auto& place : BattleZoneBehaviour::PlanField(c.squads, c.freed))
            planned.emplace_back(static_cast<int>(reinterpret_cast<uintptr_t>(place.squad) / 16), place.sector);
        EXPECT_EQ(planned, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace brindlemark
