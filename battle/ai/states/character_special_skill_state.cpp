/*
 * Plays the "SpecialSkill" animation to its end, then shows animation 8 and exits.
 */
#include "battle/ai/states/character_special_skill_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

void CharacterSpecialSkillState::OnStart(const std::any&) {
    ICharacterView& view = *Context().CharacterView;
    // A special skill animation that is already active is left to run on instead of being started
    // again.
    if (!view.IsAnimationActive("SpecialSkill")) view.PlayAnimation(10);
}

void CharacterSpecialSkillState::OnUpdate() {
    ICharacterView& view = *Context().CharacterView;
    if (view.IsAnimationActive("SpecialSkill") && view.AnimationTime() >= 1.0f) {
        view.PlayAnimation(8);
        ExitState(0);
    }
}

}  // namespace brindlemark
