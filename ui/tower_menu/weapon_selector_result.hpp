#pragma once

#include "foundation/models/weapon_model.hpp"

#include <utility>

namespace brindlemark {

/// The weapon chosen in the selector roster, handed back to the tower menu.
class WeaponSelectorResult {
public:
    explicit WeaponSelectorResult(WeaponModel model) : Weapon(std::move(model)) {}

    WeaponModel Weapon;
};

}  // namespace brindlemark
