/*
 * Hands the given path to a PathWalker and steps it on each update until it reports the end.
 */
#include "battle/ai/states/character_walk_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

void CharacterWalkState::OnStart(const std::any& parameter) {
    // An old walker must not survive a start without a path, or OnUpdate would go on stepping it.
    _pathWalker.reset();
    const WalkingPath* path = std::any_cast<WalkingPath>(&parameter);
    if (!path) {
        ExitState(0);
        return;
    }
    _pathWalker.emplace(*Context().TimeService, *Context().CharacterView, *path);
    Context().CharacterView->PlayAnimation(1);
}

void CharacterWalkState::OnUpdate() {
    if (_pathWalker && _pathWalker->PerformStep()) {
        _pathWalker.reset();
        ExitState(0);
    }
}

}  // namespace brindlemark
