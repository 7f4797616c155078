/*
 * Swaps each member's weapon cooldown for the model's Value at the start and writes the stored
 * cooldown back at the finish; members without a weapon are passed over.
 */
#include "battle/impacts/impact_attack_boost.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/armory/weapon_controller.hpp"

namespace brindlemark {

void ImpactAttackBoost::startMember(CharacterBehaviour& member) {
    WeaponController* weapon = member.Weapon();
    if (!weapon) return;
    originValue = weapon->Weapon().Cooldown;
    weapon->SetCooldown(GetModel().Value);
}

void ImpactAttackBoost::finishMember(CharacterBehaviour& member) {
    if (WeaponController* weapon = member.Weapon()) weapon->SetCooldown(originValue);
}

}  // namespace brindlemark
