/*
 * Describes one shot by weapon, shooter and target, with the weapon data held by value and the two
 * scene participants by Ref.
 */
#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/models/weapon_model.hpp"

#include <utility>

namespace brindlemark {

class ICharacterView;

/// A ranged weapon fired.
class ShotEvent {
public:
    ShotEvent(WeaponModel weapon, brindle::Ref<ICharacterView> character, brindle::Ref<brindle::GameObject> target)
        : Weapon(std::move(weapon)), Character(std::move(character)), Target(std::move(target)) {}

    WeaponModel Weapon;
    /// The shooter.
    brindle::Ref<ICharacterView> Character;
    // A handler that keeps this past the delivery must check it is still alive.
    brindle::Ref<brindle::GameObject> Target;
};

}  // namespace brindlemark
