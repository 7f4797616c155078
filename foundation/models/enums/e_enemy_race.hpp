#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Enemy races. The numbers are fixed: they appear in saved and received JSON.
enum class EEnemyRace { Human = 0 };

template <>
struct EnumInfo<EEnemyRace> {
    static constexpr std::array<EnumEntry<EEnemyRace>, 1> Entries{{
        {"Human", EEnemyRace::Human},
    }};
};

}  // namespace brindlemark
