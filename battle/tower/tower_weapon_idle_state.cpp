/*
 * Starts the idle animation when the state is entered, and does nothing without a view.
 */
#include "battle/tower/tower_weapon_idle_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

void TowerWeaponIdleState::OnStart(const std::any&) {
    if (ICharacterView* view = Context().TowerCharacterView) view->PlayAnimation(0);
}

}  // namespace brindlemark
