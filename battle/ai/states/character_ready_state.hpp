#pragma once

#include "battle/ai/character_context.hpp"
#include "foundation/util/base_state.hpp"

namespace brindlemark {

/// Ready (8): shows the ready pose until another state is requested.
class CharacterReadyState : public BaseState<CharacterContext> {
public:
    using BaseState::BaseState;

    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;
};

}  // namespace brindlemark
