#pragma once

#include "foundation/models/json_field.hpp"

#include <optional>
#include <string>
#include <tuple>

namespace brindlemark {

/// The answer of the camp-shop purchase function.
struct PurchaseResult {
    /// The backend's refusal, passed on unchanged as the caller's error text; none when it sold the item.
    std::optional<std::string> Error{};
    /// The id of the new item.
    std::string ItemId{};

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Error", &PurchaseResult::Error), Field("ItemId", &PurchaseResult::ItemId));
    }
};

}  // namespace brindlemark
