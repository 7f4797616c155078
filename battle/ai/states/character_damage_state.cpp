/*
 * Starts animation 4 and polls it; once "Damage" is active and its time has reached 1.0, animation
 * 0 is shown and the state exits.
 */
#include "battle/ai/states/character_damage_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

void CharacterDamageState::OnStart(const std::any&) { Context().CharacterView->PlayAnimation(4); }

void CharacterDamageState::OnUpdate() {
    ICharacterView& view = *Context().CharacterView;
    if (view.IsAnimationActive("Damage") && view.AnimationTime() >= 1.0f) {
        view.PlayAnimation(0);
        ExitState(0);
    }
}

}  // namespace brindlemark
