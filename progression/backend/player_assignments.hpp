#pragma once

#include "foundation/models/enums/e_zone_type.hpp"
#include "foundation/models/json_field.hpp"
#include "foundation/util/ordered_map.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

struct PlayerModel;

/// The saved floor and spell-slot assignments: which weapon stands on which floor, which defender in which
/// cell, which spell in which slot. Zone keys are written as their names ("Bow"), cells and slots as decimal text.
struct PlayerAssignments {
    /// Floor zone type to the kind of its weapon; a floor without a weapon has no entry.
    OrderedMap<EZoneType, std::string> Weapons{};
    /// Floor zone type to cell index to defender id; empty cells are left out, a floor without defenders has an
    /// empty map.
    OrderedMap<EZoneType, OrderedMap<int, std::string>> Defenders{};
    /// Spell slot to spell kind.
    OrderedMap<int, std::string> Spells{};

    /// Rebuilds the three maps from the model: each floor's weapon (a floor without one is left out, with an
    /// error line), its occupied cells in ascending order (every floor gets a map, empty or not) and the spell slots.
    void Update(const PlayerModel& playerModel);

    bool operator==(const PlayerAssignments&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Weapons", &PlayerAssignments::Weapons),
                               Field("Defenders", &PlayerAssignments::Defenders),
                               Field("Spells", &PlayerAssignments::Spells));
    }
};

}  // namespace brindlemark
