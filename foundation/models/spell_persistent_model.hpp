/*
 * Keeps the changing state of an owned spell: charges, the wait for the next one and the upgrade
 * level. The wait is in seconds while `SpellModel::ReplenishCooldown` is in minutes, so 5 there
 * corresponds to 300 here.
 */
#pragma once

#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// An owned spell.
struct SpellPersistentModel {
    std::string Kind{};
    /// Charges.
    int Count = 0;
    /// Seconds until the next charge.
    int ReplenishCooldownLeft = 0;
    int UpgradeLevel = 0;

    bool operator==(const SpellPersistentModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Kind", &SpellPersistentModel::Kind), Field("Count", &SpellPersistentModel::Count),
                               Field("ReplenishCooldownLeft", &SpellPersistentModel::ReplenishCooldownLeft),
                               Field("UpgradeLevel", &SpellPersistentModel::UpgradeLevel));
    }
};

}  // namespace brindlemark
