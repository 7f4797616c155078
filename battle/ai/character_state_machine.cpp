/*
 * Binds the ids of a character's states to the classes that carry them out. The constructor
 * registers them all, so CharacterBehaviour can request any of these ids as soon as the machine
 * exists.
 */
#include "battle/ai/character_state_machine.hpp"

#include "battle/ai/states/character_attack_state.hpp"
#include "battle/ai/states/character_box_state.hpp"
#include "battle/ai/states/character_cast_state.hpp"
#include "battle/ai/states/character_damage_state.hpp"
#include "battle/ai/states/character_dead_state.hpp"
#include "battle/ai/states/character_idle_state.hpp"
#include "battle/ai/states/character_ready_state.hpp"
#include "battle/ai/states/character_special_skill_state.hpp"
#include "battle/ai/states/character_walk_state.hpp"

#include <utility>

namespace brindlemark {

CharacterStateMachine::CharacterStateMachine(CharacterContext context) : StateMachine(std::move(context)) {
    Register<CharacterIdleState>(IDLE);
    Register<CharacterWalkState>(WALK);
    Register<CharacterAttackState>(ATTACK);
    Register<CharacterDeadState>(DEAD);
    Register<CharacterDamageState>(DAMAGE);
    // Both box ids share one class; SetBoxState passes the id along in its parameter as well.
    Register<CharacterBoxState>(BOX_HIDE);
    Register<CharacterBoxState>(BOX_SHOW);
    Register<CharacterCastState>(CAST);
    Register<CharacterReadyState>(READY);
    Register<CharacterSpecialSkillState>(SPECIAL_SKILL);
}

}  // namespace brindlemark
