#pragma once

#include "battle/ai/character_context.hpp"
#include "foundation/util/base_state.hpp"

namespace brindlemark {

/// Idle (0): shows the idle animation until another state is requested.
class CharacterIdleState : public BaseState<CharacterContext> {
public:
    using BaseState::BaseState;

    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;
};

}  // namespace brindlemark
