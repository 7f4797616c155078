#pragma once

#include "foundation/models/defender_persistent_model.hpp"
#include "foundation/models/json_field.hpp"
#include "foundation/models/player_properties_model.hpp"
#include "foundation/models/spell_persistent_model.hpp"
#include "foundation/models/tower_zone_model.hpp"
#include "foundation/models/weapon_persistent_model.hpp"
#include "foundation/util/ordered_map.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace brindlemark {

/// The player's whole state as loaded from the backend.
struct PlayerModel {
    PlayerPropertiesModel Properties{};
    /// The defenders the player owns.
    std::vector<DefenderPersistentModel> Defenders{};
    std::vector<WeaponPersistentModel> Weapons{};
    std::vector<SpellPersistentModel> Spells{};
    /// Spell slot number to spell kind.
    OrderedMap<int, std::string> AssignedSpells{};
    /// The tower's floors in tower order.
    std::vector<TowerZoneModel> TowerZones{};

    bool operator==(const PlayerModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(
            Field("Properties", &PlayerModel::Properties), Field("Defenders", &PlayerModel::Defenders),
            Field("Weapons", &PlayerModel::Weapons), Field("Spells", &PlayerModel::Spells),
            Field("AssignedSpells", &PlayerModel::AssignedSpells), Field("TowerZones", &PlayerModel::TowerZones));
    }
};

}  // namespace brindlemark
