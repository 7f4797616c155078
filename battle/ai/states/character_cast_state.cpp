/*
 * Borrows the attack animation for a cast without firing a weapon, then shows animation 0 and
 * exits.
 */
#include "battle/ai/states/character_cast_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

void CharacterCastState::OnStart(const std::any&) {
    ICharacterView& view = *Context().CharacterView;
    // The cast shows the attack animation.
    if (!view.IsAnimationActive("Attack")) view.PlayAnimation(2);
}

void CharacterCastState::OnUpdate() {
    ICharacterView& view = *Context().CharacterView;
    // The name is checked too, so that the time of another animation cannot end the cast.
    if (view.IsAnimationActive("Attack") && view.AnimationTime() >= 1.0f) {
        view.PlayAnimation(0);
        ExitState(0);
    }
}

}  // namespace brindlemark
