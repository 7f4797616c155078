#pragma once

#include "foundation/models/json_field.hpp"
#include "foundation/models/spell_persistent_model.hpp"

#include <optional>
#include <tuple>
#include <vector>

namespace brindlemark {

/// The answer to buying a spell charge.
struct BuySpellChargeResult {
    /// Every spell record of the player after the purchase; none: nothing to replace.
    std::optional<std::vector<SpellPersistentModel>> SpellsPersistents{};
    /// The player's scroll total after paying; none (key missing or null): no new total, the local scrolls stay.
    std::optional<int> NewPlayerScrolls{};

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("SpellsPersistents", &BuySpellChargeResult::SpellsPersistents),
                               Field("NewPlayerScrolls", &BuySpellChargeResult::NewPlayerScrolls));
    }
};

}  // namespace brindlemark
