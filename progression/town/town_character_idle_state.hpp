#pragma once

#include "foundation/util/base_state.hpp"
#include "progression/town/town_character_context.hpp"

#include <optional>

namespace brindlemark {

/// Plays the idle animation; with a (variant, count) parameter it ends once "Idle" + (variant + 1) has looped
/// count times, without one it never ends.
class TownCharacterIdleState : public BaseState<TownCharacterContext> {
public:
    using BaseState::BaseState;
    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;

private:
    std::optional<int> _variant;
    int _count = 0;
};

}  // namespace brindlemark
