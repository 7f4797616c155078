#pragma once

#include "engine/scene/ref.hpp"
#include "foundation/events/e_recharge_state.hpp"

#include <utility>

namespace brindlemark {

class SquadController;

/// A chargeable squad's charge started, paused, continued or finished.
class ProgressbarRechargeStateEvent {
public:
    ProgressbarRechargeStateEvent(ERechargeState state, brindle::Ref<SquadController> squad)
        : State(state), Squad(std::move(squad)) {}
    ProgressbarRechargeStateEvent(ERechargeState state, brindle::Ref<SquadController> squad, float startTimer,
                                  float time, float speed)
        : State(state), Squad(std::move(squad)), StartTimer(startTimer), Time(time), Speed(speed) {}

    ERechargeState State{};
    brindle::Ref<SquadController> Squad;
    /// Seconds already charged.
    float StartTimer = 0.0f;
    /// Total charge seconds.
    float Time = 0.0f;
    float Speed = 0.0f;
};

}  // namespace brindlemark
