#pragma once

#include "battle/ai/character_context.hpp"
#include "foundation/util/base_state.hpp"

namespace brindlemark {

/// SpecialSkill (10): plays the special skill once, then shows ready and exits.
class CharacterSpecialSkillState : public BaseState<CharacterContext> {
public:
    using BaseState::BaseState;

    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;
};

}  // namespace brindlemark
