#pragma once

#include "foundation/models/enums/e_zone_type.hpp"
#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace brindlemark {

/// One floor of the tower: its kind, its weapon and up to `MaxCells` defender ids (the nil identifier text marks an
/// empty cell).
class TowerZoneModel {
public:
    /// Defender cells per floor.
    static constexpr int MaxCells = 4;

    EZoneType ZoneType = EZoneType::Mortar;
    int Level = 0;
    /// A placeholder floor: it cannot be selected in battle.
    bool IsStub = false;
    /// Defender ids in the floor's cells; empty until the floor is filled.
    std::vector<std::string> AssignedDefenders{};
    /// Whether the floor's weapon assignment is shown (false once the player took the weapon off).
    bool VisibleAssignment = false;

    /// Kind of the weapon on this floor.
    const std::string& AssignedWeapon() const { return assignedWeapon; }
    /// Sets the weapon kind, the empty text included, and always makes the assignment visible.
    void SetAssignedWeapon(std::string kind);

    bool operator==(const TowerZoneModel&) const = default;

    /// "VisibleAssignment" is read after "AssignedWeapon", so that a saved false survives the setter.
    static constexpr auto JsonFields() {
        return std::make_tuple(
            Field("ZoneType", &TowerZoneModel::ZoneType), Field("Level", &TowerZoneModel::Level),
            Field("IsStub", &TowerZoneModel::IsStub), Field("AssignedDefenders", &TowerZoneModel::AssignedDefenders),
            FieldReadLast("VisibleAssignment", &TowerZoneModel::VisibleAssignment),
            Property("AssignedWeapon", &TowerZoneModel::AssignedWeapon, &TowerZoneModel::SetAssignedWeapon));
    }

private:
    std::string assignedWeapon;
};

}  // namespace brindlemark
