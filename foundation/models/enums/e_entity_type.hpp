#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Families of owned items. The numbers are fixed: they appear in saved and received JSON.
enum class EEntityType { Defender = 0, Weapon = 1, Spell = 2 };

template <>
struct EnumInfo<EEntityType> {
    static constexpr std::array<EnumEntry<EEntityType>, 3> Entries{{
        {"Defender", EEntityType::Defender},
        {"Weapon", EEntityType::Weapon},
        {"Spell", EEntityType::Spell},
    }};
};

}  // namespace brindlemark
