#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// What a town walker does at a waypoint. The numbers are fixed: they appear in saved and received JSON.
enum class EActionType { Point = 0, Special = 1, Idle = 2 };

template <>
struct EnumInfo<EActionType> {
    static constexpr std::array<EnumEntry<EActionType>, 3> Entries{{
        {"Point", EActionType::Point},
        {"Special", EActionType::Special},
        {"Idle", EActionType::Idle},
    }};
};

}  // namespace brindlemark
