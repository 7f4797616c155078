#pragma once

#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace brindlemark {

/// One row of enemy factors by level.
struct BalanceCoefficient {
    /// Row name: "EnemyHealth", "EnemyDamage" or "EnemyTowerDamage".
    std::string Type{};
    /// One factor per enemy level, index level - 1.
    std::vector<float> Value{};

    bool operator==(const BalanceCoefficient&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Type", &BalanceCoefficient::Type), Field("Value", &BalanceCoefficient::Value));
    }
};

}  // namespace brindlemark
