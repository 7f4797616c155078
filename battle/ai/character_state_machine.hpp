#pragma once

#include "battle/ai/character_context.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

/// A battle character's state machine with its states registered under their ids (id 9 is free).
class CharacterStateMachine : public StateMachine<CharacterContext> {
public:
    static constexpr int IDLE = 0;
    static constexpr int WALK = 1;
    static constexpr int ATTACK = 2;
    static constexpr int DEAD = 3;
    static constexpr int DAMAGE = 4;
    static constexpr int BOX_HIDE = 5;
    static constexpr int BOX_SHOW = 6;
    static constexpr int CAST = 7;
    static constexpr int READY = 8;
    static constexpr int SPECIAL_SKILL = 10;

    explicit CharacterStateMachine(CharacterContext context);
};

}  // namespace brindlemark
