/*
 * Start puts the trap effect on the target sector and casts the spell's impact once on each enemy
 * there; Finish plays the closing animation on that effect and lets go of it.
 */
#include "battle/spells/spell_ice_trap.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/impacts/impact_manager.hpp"
#include "battle/spells/i_spell_context.hpp"
#include "battle/zones/i_battle_sector.hpp"
#include "engine/anim/animator.hpp"

namespace brindlemark {

void SpellIceTrap::Start() {
    brindle::GameObject* target = _sector.Get();
    if (!target) return;
    _fxIceTrap = _spellManager.CreateEffectOnSector(*target, "FxIceTrap");
    IBattleSector* sector = target->GetComponent<IBattleSector>();
    ImpactManager* impacts = _spellManager.GetImpactManager();
    // The effect is created before this check, so a sector without a squad shows the trap but gets
    // no impacts.
    if (!sector || !sector->SectorSquad() || !impacts) return;
    for (const auto& enemy : sector->GetEnemies())
        if (brindle::GameObject* object = enemy.Get())
            impacts->SingleCast(_model.Impact, object->GetComponent<CharacterBehaviour>());
}

void SpellIceTrap::Finish() {
    if (brindle::GameObject* fx = _fxIceTrap.Get())
        if (auto* animator = fx->GetComponent<brindle::Animator>()) animator->Play("IceTrapHide");
    _fxIceTrap = nullptr;
}

}  // namespace brindlemark
