/*
 * Stores a floor's weapon kind and marks the assignment visible.
 */
#include "foundation/models/tower_zone_model.hpp"

#include <utility>

namespace brindlemark {

void TowerZoneModel::SetAssignedWeapon(std::string kind) {
    assignedWeapon = std::move(kind);
    VisibleAssignment = true;
}

}  // namespace brindlemark
