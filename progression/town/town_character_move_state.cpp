/*
 * Hands the given path to a walker that is stepped on each update, and ends with code 0 once the
 * walker reports that it is done.
 */
#include "progression/town/town_character_move_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "battle/pathfinding/walking_path.hpp"
#include "foundation/util/state_machine.hpp"
#include "progression/town/town_character_state_machine.hpp"

namespace brindlemark {

void TownCharacterMoveState::OnStart(const std::any& parameter) {
    // Dropped first, so that a start without a usable path cannot resume the previous walk.
    _walker.reset();
    const auto* path = std::any_cast<WalkingPath>(&parameter);
    if (!path || !Context().View || !Context().TimeService) return;
    _walker.emplace(*Context().TimeService, *Context().View, *path);
    Context().View->PlayAnimation(TownCharacterStateMachine::MOVE);
}

void TownCharacterMoveState::OnUpdate() {
    if (!_walker || _walker->PerformStep()) ExitState(0);
}

}  // namespace brindlemark
