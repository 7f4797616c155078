#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/shop_item_value_model.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// A resource bundle of the resources shop.
struct ResourcesShopItemModel {
    std::string Id{};
    /// What the bundle gives.
    ShopItemValueModel Value{};
    /// What it costs.
    ShopItemValueModel Cost{};

    bool operator==(const ResourcesShopItemModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Id", &ResourcesShopItemModel::Id), Field("Value", &ResourcesShopItemModel::Value),
                               Field("Cost", &ResourcesShopItemModel::Cost));
    }
};

}  // namespace brindlemark
