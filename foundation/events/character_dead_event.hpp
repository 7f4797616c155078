#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

/// A character's health reached 0.
class CharacterDeadEvent {
public:
    explicit CharacterDeadEvent(brindle::Ref<brindle::GameObject> character) : Character(std::move(character)) {}

    /// The character's scene object.
    brindle::Ref<brindle::GameObject> Character;
};

}  // namespace brindlemark
