#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Zones the camera can show. The numbers are fixed: they appear in saved and received JSON.
enum class ECameraZoneType { Town = 0, Battle = 1 };

template <>
struct EnumInfo<ECameraZoneType> {
    static constexpr std::array<EnumEntry<ECameraZoneType>, 2> Entries{{
        {"Town", ECameraZoneType::Town},
        {"Battle", ECameraZoneType::Battle},
    }};
};

}  // namespace brindlemark
