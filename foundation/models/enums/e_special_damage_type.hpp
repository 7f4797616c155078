#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Elements of damage. The numbers are fixed: they appear in saved and received JSON.
enum class ESpecialDamageType { None = 0, Fire = 1, Ice = 2, Poison = 3 };

template <>
struct EnumInfo<ESpecialDamageType> {
    static constexpr std::array<EnumEntry<ESpecialDamageType>, 4> Entries{{
        {"None", ESpecialDamageType::None},
        {"Fire", ESpecialDamageType::Fire},
        {"Ice", ESpecialDamageType::Ice},
        {"Poison", ESpecialDamageType::Poison},
    }};
};

}  // namespace brindlemark
