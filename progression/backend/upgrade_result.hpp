#pragma once

#include "foundation/models/json_field.hpp"

#include <tuple>

namespace brindlemark {

/// The answer to an upgrade: the player's resource totals after paying (absolute amounts, not differences).
struct UpgradeResult {
    int AU = 0;
    int FD = 0;
    int SC = 0;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("AU", &UpgradeResult::AU), Field("FD", &UpgradeResult::FD),
                               Field("SC", &UpgradeResult::SC));
    }
};

}  // namespace brindlemark
