#pragma once

#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// One resource amount of a price.
struct Cost {
    /// Resource code ("AU", "FD", "SC").
    std::string Type{};
    int Count = 0;

    bool operator==(const Cost&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Type", &Cost::Type), Field("Count", &Cost::Count));
    }
};

}  // namespace brindlemark
