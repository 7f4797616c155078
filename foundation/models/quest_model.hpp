#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/util/ordered_map.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// One quest level from the balance.
struct QuestModel {
    std::string Kind{};
    int Level = 0;
    /// Target count.
    int Amount = 0;
    /// Resource code to amount.
    OrderedMap<std::string, int> Reward{};

    bool operator==(const QuestModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Kind", &QuestModel::Kind), Field("Level", &QuestModel::Level),
                               Field("Amount", &QuestModel::Amount), Field("Reward", &QuestModel::Reward));
    }
};

}  // namespace brindlemark
