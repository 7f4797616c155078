#pragma once

#include "battle/tower/tower_weapon_context.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/util/base_state.hpp"

namespace brindlemark {

class BattleZoneSectorBehaviour;

/// A mounted weapon ordered onto a sector (the parameter, a Ref<BattleZoneSectorBehaviour>): it aims at a random
/// living enemy there, plays its attack animation and fires once per animation, at FIRE_TIME of it, then waits
/// for its cooldown before it aims again. It exits with code 0 when the sector holds no living enemy, when the
/// attack animation has played to its end, or when it was given no sector.
class TowerWeaponAttackState : public BaseState<TowerWeaponContext> {
public:
    /// Normalised time of the attack animation at which the shot leaves.
    static constexpr float FIRE_TIME = 0.12f;

    using BaseState::BaseState;

    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;

    /// The enemy aimed at (none before the first aim).
    const brindle::Ref<brindle::GameObject>& TargetUnit() const { return _targetUnit; }

private:
    brindle::Ref<BattleZoneSectorBehaviour> _targetZone;
    brindle::Ref<brindle::GameObject> _targetUnit;
    bool _shooted = false;
};

}  // namespace brindlemark
