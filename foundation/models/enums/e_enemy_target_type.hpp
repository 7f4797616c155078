#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// What an enemy attacks. The numbers are fixed: they appear in saved and received JSON.
enum class EEnemyTargetType { Any = 0, AnyOnFloor = 1, Floors = 2, Tower = 3 };

template <>
struct EnumInfo<EEnemyTargetType> {
    static constexpr std::array<EnumEntry<EEnemyTargetType>, 4> Entries{{
        {"Any", EEnemyTargetType::Any},
        {"AnyOnFloor", EEnemyTargetType::AnyOnFloor},
        {"Floors", EEnemyTargetType::Floors},
        {"Tower", EEnemyTargetType::Tower},
    }};
};

}  // namespace brindlemark
