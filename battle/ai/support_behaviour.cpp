/*
 * Turns the cast order into a request for the CAST state.
 */
#include "battle/ai/support_behaviour.hpp"

#include "battle/ai/character_state_machine.hpp"

namespace brindlemark {

void SupportBehaviour::Cast() { setState(CharacterStateMachine::CAST); }

}  // namespace brindlemark
