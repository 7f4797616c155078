/*
 * Registers the idle and attack states of a mounted weapon under the ids that WeaponZoneBehaviour
 * passes to SetState.
 */
#include "battle/tower/tower_state_machine.hpp"

#include "battle/tower/tower_weapon_attack_state.hpp"
#include "battle/tower/tower_weapon_idle_state.hpp"

#include <utility>

namespace brindlemark {

TowerStateMachine::TowerStateMachine(TowerWeaponContext context) : StateMachine(std::move(context)) {
    Register<TowerWeaponIdleState>(IDLE);
    Register<TowerWeaponAttackState>(ATTACK);
}

}  // namespace brindlemark
