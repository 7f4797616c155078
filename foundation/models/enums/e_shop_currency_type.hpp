#pragma once

#include "foundation/models/enum_info.hpp"

namespace brindlemark {

/// Resources: AU gold, FD food, SC scrolls. The numbers are fixed: they appear in saved and received JSON.
enum class EShopCurrencyType { AU = 0, FD = 1, SC = 2 };

template <>
struct EnumInfo<EShopCurrencyType> {
    static constexpr std::array<EnumEntry<EShopCurrencyType>, 3> Entries{{
        {"AU", EShopCurrencyType::AU},
        {"FD", EShopCurrencyType::FD},
        {"SC", EShopCurrencyType::SC},
    }};
};

}  // namespace brindlemark
