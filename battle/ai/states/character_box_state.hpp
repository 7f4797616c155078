#pragma once

#include "battle/ai/character_context.hpp"
#include "battle/ai/tower_patrol_animation.hpp"
#include "foundation/util/base_state.hpp"

namespace brindlemark {

/// Box (5 and 6): the ammunition shuttle of a weapon floor hides (5) or shows (6) its figure on the box layer and
/// exits when that animation has finished; the show state faces the figure back first.
class CharacterBoxState : public BaseState<CharacterContext> {
public:
    using BaseState::BaseState;

    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;

private:
    TowerPatrolAnimation _stateStruct{};
};

}  // namespace brindlemark
