#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Whether a weapon strikes at close quarters or shoots. The numbers are fixed: they appear in saved and received JSON.
enum class EWeaponType { Melee = 0, Range = 1 };

template <>
struct EnumInfo<EWeaponType> {
    static constexpr std::array<EnumEntry<EWeaponType>, 2> Entries{{
        {"Melee", EWeaponType::Melee},
        {"Range", EWeaponType::Range},
    }};
};

}  // namespace brindlemark
