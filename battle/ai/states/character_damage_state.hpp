#pragma once

#include "battle/ai/character_context.hpp"
#include "foundation/util/base_state.hpp"

namespace brindlemark {

/// Damage (4): plays the flinch once, then goes back to idle and exits.
class CharacterDamageState : public BaseState<CharacterContext> {
public:
    using BaseState::BaseState;

    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;
};

}  // namespace brindlemark
