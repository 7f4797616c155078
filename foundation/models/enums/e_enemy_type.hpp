#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Roles of enemy squads. The numbers are fixed: they appear in saved and received JSON.
enum class EEnemyType { Melee = 0, Ranged = 1, Support = 2, Chargable = 3 };

template <>
struct EnumInfo<EEnemyType> {
    static constexpr std::array<EnumEntry<EEnemyType>, 4> Entries{{
        {"Melee", EEnemyType::Melee},
        {"Ranged", EEnemyType::Ranged},
        {"Support", EEnemyType::Support},
        {"Chargable", EEnemyType::Chargable},
    }};
};

}  // namespace brindlemark
