#pragma once

#include "foundation/models/json_field.hpp"

#include <tuple>

namespace brindlemark {

/// A defender's battle record (shown in its info window).
struct Statistics {
    int KillCount = 0;
    int BattleCount = 0;

    bool operator==(const Statistics&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("KillCount", &Statistics::KillCount),
                               Field("BattleCount", &Statistics::BattleCount));
    }
};

}  // namespace brindlemark
