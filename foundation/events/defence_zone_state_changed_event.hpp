#pragma once

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/events/e_defence_zone_state.hpp"

#include <utility>

namespace brindlemark {

/// A floor started attacking, lost its target or stopped.
class DefenceZoneStateChangedEvent {
public:
    DefenceZoneStateChangedEvent(brindle::Ref<brindle::GameObject> defenceZone, EDefenceZoneState state,
                                 brindle::Ref<brindle::GameObject> currentTarget)
        : DefenceZone(std::move(defenceZone)), State(state), CurrentTarget(std::move(currentTarget)) {}

    /// The floor's scene object.
    brindle::Ref<brindle::GameObject> DefenceZone;
    EDefenceZoneState State{};
    /// The target, or none.
    brindle::Ref<brindle::GameObject> CurrentTarget;
};

}  // namespace brindlemark
