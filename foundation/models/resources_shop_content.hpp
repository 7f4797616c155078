/*
 * Wraps the list of resource bundles in an object, so that in JSON the list sits under the key
 * "VirtualBundles".
 */
#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/resources_shop_item_model.hpp"

#include <tuple>
#include <vector>

namespace brindlemark {

/// The resources shop's bundles.
struct ResourcesShopContent {
    std::vector<ResourcesShopItemModel> VirtualBundles{};

    // Equal only when the bundles match in number, order and content.
    bool operator==(const ResourcesShopContent&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("VirtualBundles", &ResourcesShopContent::VirtualBundles));
    }
};

}  // namespace brindlemark
