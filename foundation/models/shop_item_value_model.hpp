/*
 * Pairs a currency type with a count; `ResourcesShopItemModel` uses it for both what a bundle
 * gives and what it costs.
 */
#pragma once

#include "foundation/models/enums/e_shop_currency_type.hpp"
#include "foundation/models/json_field.hpp"

#include <tuple>

namespace brindlemark {

/// An amount of one resource.
struct ShopItemValueModel {
    EShopCurrencyType Type = EShopCurrencyType::AU;
    float Count = 0.0f;

    // `Count` is a float and is compared exactly, without tolerance.
    bool operator==(const ShopItemValueModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Type", &ShopItemValueModel::Type), Field("Count", &ShopItemValueModel::Count));
    }
};

}  // namespace brindlemark
