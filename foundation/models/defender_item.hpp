#pragma once

#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// A defender in the server-owned player data.
struct DefenderItem {
    std::string Kind{};
    std::string Id{};

    bool operator==(const DefenderItem&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Kind", &DefenderItem::Kind), Field("Id", &DefenderItem::Id));
    }
};

}  // namespace brindlemark
