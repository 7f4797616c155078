/*
 * Groups the camp shop's offers into three lists of the same item type.
 */
#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/selling_item_model.hpp"

#include <tuple>
#include <vector>

namespace brindlemark {

/// The camp shop's catalogues.
struct ShopContent {
    // An item also names its list in `SellingItemModel::Catalog`, so moving an offer between these
    // lists means changing that text as well.
    std::vector<SellingItemModel> Weapons{};
    std::vector<SellingItemModel> Defenders{};
    std::vector<SellingItemModel> Spells{};

    bool operator==(const ShopContent&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Weapons", &ShopContent::Weapons), Field("Defenders", &ShopContent::Defenders),
                               Field("Spells", &ShopContent::Spells));
    }
};

}  // namespace brindlemark
