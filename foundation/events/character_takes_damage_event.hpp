/*
 * Carries the outcome of one hit; it declares no VALUE_TYPE, so bus handlers read the sender's
 * object instead of a copy.
 */
#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/models/enums/e_special_damage_type.hpp"

#include <utility>

namespace brindlemark {

class CharacterBehaviour;

/// A hit was resolved.
class CharacterTakesDamageEvent {
public:
    // Stores value unchanged, so the sender must supply at least 1.
    CharacterTakesDamageEvent(brindle::Ref<CharacterBehaviour> character, int value, ESpecialDamageType type)
        : Character(std::move(character)), Value(value), Type(type) {}

    brindle::Ref<CharacterBehaviour> Character;
    /// Shown damage, at least 1.
    int Value = 0;
    ESpecialDamageType Type{};
};

}  // namespace brindlemark
