#pragma once

#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// One reward of a mission.
struct Reward {
    /// "Money", "Food" or "Scroll".
    std::string Type{};
    int Count = 0;

    bool operator==(const Reward&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Type", &Reward::Type), Field("Count", &Reward::Count));
    }
};

}  // namespace brindlemark
