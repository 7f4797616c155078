#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// What a spell is cast on. The numbers are fixed: they appear in saved and received JSON.
enum class ESpellTargetType { TowerRooms = 0, BattleSectors = 1, NoTarget = 2 };

template <>
struct EnumInfo<ESpellTargetType> {
    static constexpr std::array<EnumEntry<ESpellTargetType>, 3> Entries{{
        {"TowerRooms", ESpellTargetType::TowerRooms},
        {"BattleSectors", ESpellTargetType::BattleSectors},
        {"NoTarget", ESpellTargetType::NoTarget},
    }};
};

}  // namespace brindlemark
