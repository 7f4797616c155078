/*
 * Carries out one order of a mounted weapon: OnStart takes the sector from the parameter, and
 * OnUpdate then either aims or follows the attack animation up to the shot. The controller's
 * cooldown gates both halves, so nothing moves on while it runs. _shooted links them: aiming
 * clears it and firing sets it.
 */
#include "battle/tower/tower_weapon_attack_state.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/i_character_view.hpp"
#include "battle/armory/weapon_controller.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/core/random.hpp"
#include "foundation/util/state_machine.hpp"

#include <vector>

namespace brindlemark {

namespace {

constexpr int IDLE_ANIMATION = 0;
constexpr int ATTACK_ANIMATION = 2;

}  // namespace

void TowerWeaponAttackState::OnStart(const std::any& parameter) {
    _targetZone = nullptr;
    _targetUnit = nullptr;
    _shooted = false;
    // The pointer form of any_cast gives null for an empty parameter or one of another type, so
    // both end like a null sector.
    if (const auto* sector = std::any_cast<brindle::Ref<BattleZoneSectorBehaviour>>(&parameter)) _targetZone = *sector;
    if (!_targetZone) {
        ExitState(0);
        return;
    }
    const TowerWeaponContext& context = Context();
    if (context.TowerCharacterView && (!context.Controller || context.Controller->IsCooldownElapsed()))
        context.TowerCharacterView->PlayAnimation(IDLE_ANIMATION);
}

void TowerWeaponAttackState::OnUpdate() {
    TowerWeaponContext& context = Context();
    ICharacterView* view = context.TowerCharacterView;
    WeaponController* controller = context.Controller.get();
    if (!view || !controller || !controller->IsCooldownElapsed()) return;

    if (view->IsAnimationActive("Attack")) {
        const float time = view->AnimationTime();
        // With updates at times 0.10 and 0.15 the shot leaves at 0.15, the first at or above 0.12.
        if (time >= FIRE_TIME && !_shooted) {
            view->PlayAnimation(IDLE_ANIMATION);
            controller->Attack(*view, _targetUnit);
            _shooted = true;
        } else if (time >= 1.0f) {
            ExitState(0);
        }
        return;
    }

    // The sector can be gone since OnStart; living then stays empty and the order ends.
    BattleZoneSectorBehaviour* sector = _targetZone.Get();
    std::vector<brindle::Ref<brindle::GameObject>> living;
    if (sector)
        for (const auto& enemy : sector->GetEnemies())
            if (const brindle::GameObject* go = enemy.Get())
                if (const auto* character = go->GetComponent<CharacterBehaviour>(); character && character->IsAlive())
                    living.push_back(enemy);
    if (living.empty()) {
        ExitState(0);
        return;
    }
    const int pick = brindle::Random::Shared().Range(0, static_cast<int>(living.size()));
    _targetUnit = living[static_cast<size_t>(pick)];
    view->PlayAnimation(ATTACK_ANIMATION);
    _shooted = false;
}

}  // namespace brindlemark
