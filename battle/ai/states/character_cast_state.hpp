#pragma once

#include "battle/ai/character_context.hpp"
#include "foundation/util/base_state.hpp"

namespace brindlemark {

/// Cast (7): a support enemy plays its attack animation as a cast, then exits.
class CharacterCastState : public BaseState<CharacterContext> {
public:
    using BaseState::BaseState;

    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;
};

}  // namespace brindlemark
