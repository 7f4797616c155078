#pragma once

#include "foundation/util/state_machine.hpp"
#include "progression/town/town_character_context.hpp"

namespace brindlemark {

/// A walker's states, under the ids that are also the animator "State" values they play.
class TownCharacterStateMachine : public StateMachine<TownCharacterContext> {
public:
    static constexpr int IDLE = 0;
    static constexpr int MOVE = 1;
    static constexpr int SPECIAL = 9;

    explicit TownCharacterStateMachine(TownCharacterContext context);
};

}  // namespace brindlemark
