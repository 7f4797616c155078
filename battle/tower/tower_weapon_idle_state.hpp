#pragma once

#include "battle/tower/tower_weapon_context.hpp"
#include "foundation/util/base_state.hpp"

namespace brindlemark {

/// A mounted weapon at rest: shows its idle animation until it is ordered onto a sector.
class TowerWeaponIdleState : public BaseState<TowerWeaponContext> {
public:
    using BaseState::BaseState;

    void OnStart(const std::any& parameter) override;
};

}  // namespace brindlemark
