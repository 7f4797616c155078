#pragma once

#include "battle/tower/tower_weapon_context.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

/// The state machine of a mounted tower weapon: idle (0) between orders, attack (2) while ordered onto a sector
/// (the character state ids of the same meaning).
class TowerStateMachine : public StateMachine<TowerWeaponContext> {
public:
    static constexpr int IDLE = 0;
    static constexpr int ATTACK = 2;

    explicit TowerStateMachine(TowerWeaponContext context);
};

}  // namespace brindlemark
