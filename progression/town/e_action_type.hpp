#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// What one step of a town walker's action does.
enum class EActionType {
    /// Walk to a place.
    Point = 0,
    /// Play a special animation.
    Special = 1,
    /// Play an idle animation.
    Idle = 2,
};

template <>
struct EnumInfo<EActionType> {
    static constexpr std::array<EnumEntry<EActionType>, 3> Entries{{
        {"Point", EActionType::Point},
        {"Special", EActionType::Special},
        {"Idle", EActionType::Idle},
    }};
};

}  // namespace brindlemark
