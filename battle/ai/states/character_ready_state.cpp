/*
 * Starts animation 8 on entry; updates do nothing, so the state does not end by itself.
 */
#include "battle/ai/states/character_ready_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

void CharacterReadyState::OnStart(const std::any&) { Context().CharacterView->PlayAnimation(8); }

void CharacterReadyState::OnUpdate() {}

}  // namespace brindlemark
