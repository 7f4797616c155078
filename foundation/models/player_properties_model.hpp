#pragma once

#include "foundation/models/interactive_property.hpp"
#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// The player's resources and limits.
struct PlayerPropertiesModel {
    std::string Name{};
    int Expirience = 0;
    /// Castle level, from 1.
    int Level = 0;
    /// Tower health and its maximum.
    InteractiveProperty<int> Health{};
    int Gold = 0;
    int MaxGold = 0;
    int Scrolls = 0;
    int Food = 0;
    /// Defender places on the whole tower.
    int MaxDefenders = 0;
    /// Number of spell slots.
    int MaxSpells = 0;

    bool operator==(const PlayerPropertiesModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(
            Field("Name", &PlayerPropertiesModel::Name), Field("Expirience", &PlayerPropertiesModel::Expirience),
            Field("Level", &PlayerPropertiesModel::Level), Field("Health", &PlayerPropertiesModel::Health),
            Field("Gold", &PlayerPropertiesModel::Gold), Field("MaxGold", &PlayerPropertiesModel::MaxGold),
            Field("Scrolls", &PlayerPropertiesModel::Scrolls), Field("Food", &PlayerPropertiesModel::Food),
            Field("MaxDefenders", &PlayerPropertiesModel::MaxDefenders),
            Field("MaxSpells", &PlayerPropertiesModel::MaxSpells));
    }
};

}  // namespace brindlemark
