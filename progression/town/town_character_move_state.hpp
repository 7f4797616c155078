#pragma once

#include "battle/ai/path_walker.hpp"
#include "foundation/util/base_state.hpp"
#include "progression/town/town_character_context.hpp"

#include <optional>

namespace brindlemark {

/// Walks a path (the parameter, a WalkingPath) with the walk animation; ends on arrival, or at once without one.
class TownCharacterMoveState : public BaseState<TownCharacterContext> {
public:
    using BaseState::BaseState;
    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;

private:
    std::optional<PathWalker> _walker;
};

}  // namespace brindlemark
