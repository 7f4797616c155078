#pragma once

#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

class CharacterBehaviour;

/// A character survived a hit of at least 1 damage and plays its damage animation.
class CharacterDamageAnimationEvent {
public:
    explicit CharacterDamageAnimationEvent(brindle::Ref<CharacterBehaviour> character)
        : Character(std::move(character)) {}

    brindle::Ref<CharacterBehaviour> Character;
};

}  // namespace brindlemark
