#pragma once

#include "foundation/models/defender_persistent_model.hpp"
#include "foundation/models/json_field.hpp"

#include <optional>
#include <tuple>
#include <vector>

namespace brindlemark {

/// The answer to healing one defender or all of them for scrolls.
struct BuyDefenderHealResult {
    /// Every defender record of the player after the heal; none: nothing to replace.
    std::optional<std::vector<DefenderPersistentModel>> DefendersPersistents{};
    /// The player's scroll total after paying; none (key missing or null): no new total, the local scrolls stay.
    std::optional<int> NewPlayerScrolls{};

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("DefendersPersistents", &BuyDefenderHealResult::DefendersPersistents),
                               Field("NewPlayerScrolls", &BuyDefenderHealResult::NewPlayerScrolls));
    }
};

}  // namespace brindlemark
