/*
 * Shows the death, then destroys the view when the timer armed in OnStart runs out.
 */
#include "battle/ai/states/character_dead_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

void CharacterDeadState::OnStart(const std::any&) {
    Context().CharacterView->PlayAnimation(3);
    _deadTimer.emplace(*Context().TimeService, DESTROY_DELAY);
}

void CharacterDeadState::OnUpdate() {
    if (_deadTimer && _deadTimer->Update()) {
        // Dropped first, so that later updates do not ask for Destroy again.
        _deadTimer.reset();
        Context().CharacterView->Destroy();
    }
}

}  // namespace brindlemark
