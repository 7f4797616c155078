#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

#include <utility>

namespace brindlemark {

/// A character's state machine finished a state.
class CharacterStateFinishedEvent {
public:
    CharacterStateFinishedEvent(brindle::Ref<brindle::GameObject> character, int stateId, int exitCode)
        : Character(std::move(character)), StateId(stateId), ExitCode(exitCode) {}

    /// The character's scene object.
    brindle::Ref<brindle::GameObject> Character;
    int StateId = 0;
    int ExitCode = 0;
};

}  // namespace brindlemark
