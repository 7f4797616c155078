/*
 * Records which weapon kind the player owns and its upgrade level; combat values such as damage
 * are in `WeaponModel`.
 */
#pragma once

#include "foundation/models/json_field.hpp"

#include <string>
#include <tuple>

namespace brindlemark {

/// An owned weapon.
struct WeaponPersistentModel {
    std::string Kind{};
    int UpgradeLevel = 0;

    bool operator==(const WeaponPersistentModel&) const = default;

    static constexpr auto JsonFields() {
        return std::make_tuple(Field("Kind", &WeaponPersistentModel::Kind),
                               Field("UpgradeLevel", &WeaponPersistentModel::UpgradeLevel));
    }
};

}  // namespace brindlemark
