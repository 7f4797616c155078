#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Quality grades of defenders and weapons. The numbers are fixed: they appear in saved and received JSON.
enum class EQuality { Common = 0, Good = 1 };

template <>
struct EnumInfo<EQuality> {
    static constexpr std::array<EnumEntry<EQuality>, 2> Entries{{
        {"Common", EQuality::Common},
        {"Good", EQuality::Good},
    }};
};

}  // namespace brindlemark
