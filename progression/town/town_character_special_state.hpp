#pragma once

#include "foundation/util/base_state.hpp"
#include "progression/town/town_character_context.hpp"

#include <optional>

namespace brindlemark {

/// Plays "Special" + (variant + 1) for count loops (one when count is 0 or 1); ends at once without a parameter.
class TownCharacterSpecialState : public BaseState<TownCharacterContext> {
public:
    using BaseState::BaseState;
    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;

private:
    std::optional<int> _variant;
    int _count = 0;
    int _counter = 1;
};

}  // namespace brindlemark
