/*
 * Runs a character's attack from the order to its exit. OnStart takes the target from the
 * parameter, OnUpdate starts the attack animation and calls fire once the weapon is ready and the
 * animation is past the weapon's delay, and fire picks the victim and hands it to the weapon. Each
 * exit sets _exited before ExitState, so later updates do nothing until OnStart clears the flag.
 */
#include "battle/ai/states/character_attack_state.hpp"

#include "battle/ai/i_character_view.hpp"
#include "battle/ai/i_target_searcher.hpp"
#include "battle/armory/weapon_controller.hpp"
#include "foundation/util/state_machine.hpp"

namespace brindlemark {

void CharacterAttackState::OnStart(const std::any& parameter) {
    // Clears what the last attack left, or a parameter of neither type would keep the old target.
    _targetObject = nullptr;
    _targetSearcher.reset();
    _attacksCount = 0;
    _exited = false;
    if (const auto* searcher = std::any_cast<std::shared_ptr<ITargetSearcher>>(&parameter)) {
        _targetSearcher = *searcher;
    } else if (const auto* object = std::any_cast<brindle::Ref<brindle::GameObject>>(&parameter)) {
        _targetObject = *object;
    }
    // Nothing to attack, or nothing to attack with (a character without a weapon).
    if ((!_targetSearcher && !_targetObject) || !Context().Data.WeaponController) {
        _exited = true;
        ExitState(0);
        return;
    }
    if (Context().Data.WeaponController->IsCooldownElapsed()) Context().CharacterView->PlayAnimation(0);
}

void CharacterAttackState::OnUpdate() {
    if (_exited) return;
    ICharacterView& view = *Context().CharacterView;
    WeaponController* weapon = Context().Data.WeaponController.get();
    if (!weapon) return;
    if (weapon->IsCooldownElapsed()) {
        if (view.IsAnimationActive("Attack")) {
            // After a false result the state has exited, so the rest of this update must not touch
            // the animation.
            if (view.AnimationTime() > weapon->GetAnimationDelay() && !fire()) return;
        } else {
            view.PlayAnimation(2);
        }
    }
    if (view.IsAnimationActive("Attack") && view.AnimationTime() >= 1.0f) {
        if (weapon->HasWeaponOneShot()) {
            _exited = true;
            ExitState(0);
        }
        view.PlayAnimation(8);
    }
}

bool CharacterAttackState::fire() {
    ++_attacksCount;
    brindle::Ref<brindle::GameObject> target = _targetSearcher ? _targetSearcher->FindNextTarget() : _targetObject;
    if (!target) {
        _exited = true;
        ExitState(0);
        return false;
    }
    WeaponController& weapon = *Context().Data.WeaponController;
    weapon.Attack(*Context().CharacterView, target);
    if (weapon.CanChangeTargetByAttacks(_attacksCount)) {
        Context().CharacterView->ChangeTargetByAttacks();
        // Zeroed before the exit, so AttacksCount reads 0 after a change of target.
        _attacksCount = 0;
        _exited = true;
        ExitState(0);
        return false;
    }
    return true;
}

}  // namespace brindlemark
