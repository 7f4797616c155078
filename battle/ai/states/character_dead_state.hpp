#pragma once

#include "battle/ai/character_context.hpp"
#include "foundation/util/base_state.hpp"
#include "foundation/util/game_timer.hpp"

#include <optional>

namespace brindlemark {

/// Dead (3): plays the death animation and removes the character's object after DESTROY_DELAY seconds of game
/// time. Never exits.
class CharacterDeadState : public BaseState<CharacterContext> {
public:
    /// Seconds of game time the body stays.
    static constexpr float DESTROY_DELAY = 3.0f;

    using BaseState::BaseState;

    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;

private:
    std::optional<GameTimer> _deadTimer;
};

}  // namespace brindlemark
