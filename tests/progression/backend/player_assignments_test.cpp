/*
 * Updates saved assignments from a player model and compares the written JSON, which shows that
 * old entries go, empty cells are skipped and the remaining cells keep their numbers.
 */
#include "progression/backend/player_assignments.hpp"

#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "foundation/models/model_json.hpp"
#include "foundation/models/player_model.hpp"

#include <gtest/gtest.h>

namespace brindlemark {
namespace {

TEST(PlayerAssignmentsTest, UpdateWritesTheModelsFloorsAndSlots) {
    const std::string& nil = brindle::Guid::NilText();
    PlayerModel model;
    TowerZoneModel bow;
    bow.ZoneType = EZoneType::Bow;
    bow.SetAssignedWeapon("longbow");
    bow.AssignedDefenders = {"a", nil, "b", nil};
    TowerZoneModel rifle;
    rifle.ZoneType = EZoneType::Rifle;
    rifle.AssignedDefenders = {nil, nil, nil, nil};
    model.TowerZones = {bow, rifle};
    model.AssignedSpells = {{0, "roots"}, {3, "heal-castle"}};

    PlayerAssignments assignments;
    // Neither this floor nor slot 7 is in the model. Update has to replace the old content, since
    // merging would leave both entries in the text below.
    assignments.Weapons[EZoneType::Mortar] = "stale";
    assignments.Spells[7] = "stale";
    brindle::LogCapture log;
    assignments.Update(model);

    EXPECT_EQ(ToJsonText(assignments),
              R"({"Weapons":{"Bow":"longbow"},"Defenders":{"Bow":{"0":"a","2":"b"},"Rifle":{}},)"
              R"("Spells":{"0":"roots","3":"heal-castle"}})");
    // The Rifle floor has no weapon: that is logged and gives no weapon key, while its empty
    // defender entry is still written.
    EXPECT_TRUE(log.Contains(brindle::LogLevel::Error, "Weapon not assigned to floor Rifle"));
    EXPECT_EQ(FromJsonText<PlayerAssignments>(ToJsonText(assignments)), assignments);
}

}  // namespace
}  // namespace brindlemark
