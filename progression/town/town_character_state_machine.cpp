/*
 * Registers the three states under their ids while the machine is built, so a walker can set any
 * of them from its first step on.
 */
#include "progression/town/town_character_state_machine.hpp"

#include "progression/town/town_character_idle_state.hpp"
#include "progression/town/town_character_move_state.hpp"
#include "progression/town/town_character_special_state.hpp"

namespace brindlemark {

TownCharacterStateMachine::TownCharacterStateMachine(TownCharacterContext context)
    : StateMachine<TownCharacterContext>(context) {
    Register<TownCharacterIdleState>(IDLE);
    Register<TownCharacterMoveState>(MOVE);
    Register<TownCharacterSpecialState>(SPECIAL);
}

}  // namespace brindlemark
