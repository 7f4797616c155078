#pragma once

#include "foundation/models/weapon_model.hpp"

#include <utility>

namespace brindlemark {

/// An enemy weapon hit the tower.
class TowerTakesDamageEvent {
public:
    explicit TowerTakesDamageEvent(WeaponModel model) : Model(std::move(model)) {}

    /// The attacking weapon.
    WeaponModel Model;
};

}  // namespace brindlemark
