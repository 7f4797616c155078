#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Floor kinds of the tower. The numbers are fixed: they appear in saved and received JSON.
enum class EZoneType { Mortar = 0, Ballista = 1, Rifle = 2, Bow = 3 };

template <>
struct EnumInfo<EZoneType> {
    static constexpr std::array<EnumEntry<EZoneType>, 4> Entries{{
        {"Mortar", EZoneType::Mortar},
        {"Ballista", EZoneType::Ballista},
        {"Rifle", EZoneType::Rifle},
        {"Bow", EZoneType::Bow},
    }};
};

}  // namespace brindlemark
