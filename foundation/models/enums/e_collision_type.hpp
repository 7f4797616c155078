#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// How a projectile meets its target. The numbers are fixed: they appear in saved and received JSON.
enum class ECollisionType { Arrow = 0, Bullet = 1, Explosion = 2, BallistaArrow = 3, Floor = 4 };

template <>
struct EnumInfo<ECollisionType> {
    static constexpr std::array<EnumEntry<ECollisionType>, 5> Entries{{
        {"Arrow", ECollisionType::Arrow},
        {"Bullet", ECollisionType::Bullet},
        {"Explosion", ECollisionType::Explosion},
        {"BallistaArrow", ECollisionType::BallistaArrow},
        {"Floor", ECollisionType::Floor},
    }};
};

}  // namespace brindlemark
