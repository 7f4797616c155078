#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// How an effect picks its targets. The numbers are fixed: they appear in saved and received JSON.
enum class ECastType { None = 0, Random = 1, Around = 2 };

template <>
struct EnumInfo<ECastType> {
    static constexpr std::array<EnumEntry<ECastType>, 3> Entries{{
        {"None", ECastType::None},
        {"Random", ECastType::Random},
        {"Around", ECastType::Around},
    }};
};

}  // namespace brindlemark
