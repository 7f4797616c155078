#pragma once

#include <string>
#include <tuple>

#include "foundation/models/json_field.hpp"

namespace brindlemark {

/// One resource amount of a price.
struct Cost {
    /// Resource code ("AU", "FD", "SC").
    std::string Type{};
    int Count = 0;

    bool operator==(const Cost&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Type", &Cost::Type),
                               Field("Count", &Cost::Count));
    }
};

}  // namespace brindlemark
