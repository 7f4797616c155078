#pragma once

#include "foundation/models/cost.hpp"
#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace brindlemark {

/// One castle level (list index = level - 1).
struct TowerLevelModel {
    /// Floor kinds by `EZoneType` name.
    std::vector<std::string> Zones{};
    /// Tower health.
    int Health = 0;
    /// Defender places.
    int Slots = 0;
    /// Spell slots.
    int MagicSlots = 0;
    /// Price of reaching this level.
    std::vector<brindlemark::Cost> Cost{};

    bool operator==(const TowerLevelModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Zones", &TowerLevelModel::Zones), Field("Health", &TowerLevelModel::Health),
                               Field("Slots", &TowerLevelModel::Slots),
                               Field("MagicSlots", &TowerLevelModel::MagicSlots),
                               Field("Cost", &TowerLevelModel::Cost));
    }
};

}  // namespace brindlemark
