#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/util/ordered_map.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// One offer of the camp shop.
struct SellingItemModel {
    /// "Weapons", "Defenders" or "Spells": the list it came in.
    std::string Catalog{};
    std::string Kind{};
    std::string Id{};
    /// Resource code to amount.
    OrderedMap<std::string, int> Cost{};
    /// Castle level that unlocks it.
    int UnlockLevel = 0;

    bool operator==(const SellingItemModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Catalog", &SellingItemModel::Catalog), Field("Kind", &SellingItemModel::Kind),
                               Field("Id", &SellingItemModel::Id), Field("Cost", &SellingItemModel::Cost),
                               Field("UnlockLevel", &SellingItemModel::UnlockLevel));
    }
};

}  // namespace brindlemark
