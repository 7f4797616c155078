#pragma once

#include "battle/ai/character_context.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"
#include "foundation/util/base_state.hpp"

#include <memory>

namespace brindlemark {

class ITargetSearcher;

/// Attack (2): the attack animation starts once the weapon has cooled down, the weapon fires when the animation
/// passes the weapon's `AttackAnimationDelay`, and the figure shows ready until the next cooldown ends. The
/// parameter is the target: a `brindle::Ref<brindle::GameObject>` or a `std::shared_ptr<ITargetSearcher>` that is
/// asked for a new victim at every shot. Exits when there is nothing (left) to attack, after a `OneShot` weapon's
/// first attack, and after `ChangeTargetByAttacks` shots (raising the view's change-target flag).
class CharacterAttackState : public BaseState<CharacterContext> {
public:
    using BaseState::BaseState;

    void OnStart(const std::any& parameter) override;
    void OnUpdate() override;

    int AttacksCount() const { return _attacksCount; }

private:
    /// Fires once; false when it exited.
    bool fire();

    brindle::Ref<brindle::GameObject> _targetObject;
    std::shared_ptr<ITargetSearcher> _targetSearcher;
    int _attacksCount = 0;
    bool _exited = false;
};

}  // namespace brindlemark
