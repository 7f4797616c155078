#pragma once

#include "battle/ai/character_context.hpp"
#include "battle/ai/path_walker.hpp"
#include "foundation/util/base_state.hpp"

#include <optional>

namespace brindlemark {

/// Walk (1): walks the WalkingPath it is given and exits when the walk is over (at once without a path).
class CharacterWalkState : public BaseState<CharacterContext> {
public:
    using BaseState::BaseState;

    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;

private:
    std::optional<PathWalker> _pathWalker;
};

}  // namespace brindlemark
