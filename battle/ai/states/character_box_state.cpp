/*
 * Plays one box animation, chosen by the TowerPatrolAnimation parameter, and exits when it ends.
 * OnStart stores the parameter and starts the animation; OnUpdate waits for "Show" when the state
 * is 6 and for "Hide" otherwise.
 */
#include "battle/ai/states/character_box_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

void CharacterBoxState::OnStart(const std::any& parameter) {
    if (const auto* animation = std::any_cast<TowerPatrolAnimation>(&parameter)) _stateStruct = *animation;
    ICharacterView& view = *Context().CharacterView;
    view.PlayAnimation(0);
    view.PlayBoxAnimation(_stateStruct.WithBox, _stateStruct.AnimationState);
    if (_stateStruct.AnimationState == 6) view.Flip();
}

void CharacterBoxState::OnUpdate() {
    ICharacterView& view = *Context().CharacterView;
    const char* name = _stateStruct.AnimationState == 6 ? "Show" : "Hide";
    if (!view.IsBoxAnimationActive(name) || view.BoxAnimationTime() < 1.0f) return;
    // Only the show goes on to box animation 0; after a hide the box layer is left as it ended.
    if (_stateStruct.AnimationState == 6) view.PlayBoxAnimation(_stateStruct.WithBox, 0);
    ExitState(0);
}

}  // namespace brindlemark
