/*
 * Turns a player model into the compact maps that are saved, emptying each map before it is
 * refilled so that no entry from an earlier state survives.
 */
#include "progression/backend/player_assignments.hpp"

#include "engine/core/guid.hpp"
#include "foundation/models/enum_info.hpp"
#include "foundation/models/player_model.hpp"
#include "foundation/util/log_util.hpp"

namespace brindlemark {

void PlayerAssignments::Update(const PlayerModel& playerModel) {
    Weapons.clear();
    for (const TowerZoneModel& floor : playerModel.TowerZones) {
        if (!floor.AssignedWeapon().empty()) {
            Weapons[floor.ZoneType] = floor.AssignedWeapon();
        } else {
            LogUtil::Error("Weapon not assigned to floor {0}", EnumText(floor.ZoneType));
        }
    }

    Defenders.clear();
    for (const TowerZoneModel& floor : playerModel.TowerZones) {
        OrderedMap<int, std::string>& cells = Defenders[floor.ZoneType];
        for (std::size_t i = 0; i < floor.AssignedDefenders.size(); ++i) {
            // Cells are saved by index, so gaps are kept: a floor holding a, nil, b gives entries
            // 0 and 2.
            if (floor.AssignedDefenders[i] != brindle::Guid::NilText())
                cells[static_cast<int>(i)] = floor.AssignedDefenders[i];
        }
    }

    Spells.clear();
    for (const auto& [slot, kind] : playerModel.AssignedSpells) Spells[slot] = kind;
}

}  // namespace brindlemark
