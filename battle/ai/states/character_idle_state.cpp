/*
 * Starts animation 0 on entry; updates do nothing, so the state does not end by itself.
 */
#include "battle/ai/states/character_idle_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

void CharacterIdleState::OnStart(const std::any&) { Context().CharacterView->PlayAnimation(0); }

void CharacterIdleState::OnUpdate() {}

}  // namespace brindlemark
