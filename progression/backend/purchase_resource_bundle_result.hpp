#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/util/ordered_map.hpp"

#include <optional>
#include <string>
#include <tuple>

namespace brindlemark {

/// The answer of the resource-bundle purchase function.
struct PurchaseResourceBundleResult {
    /// The backend's refusal, passed on unchanged; none when it sold the bundle.
    std::optional<std::string> Error{};
    /// The player's new totals by "AU", "FD" and "SC".
    OrderedMap<std::string, int> NewResources{};

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Error", &PurchaseResourceBundleResult::Error),
                               Field("NewResources", &PurchaseResourceBundleResult::NewResources));
    }
};

}  // namespace brindlemark
