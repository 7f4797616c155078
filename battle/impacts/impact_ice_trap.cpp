/*
 * Freezes a character in start and undoes it in finish. The hold is counted together with those of
 * other impacts, while the damage factor and time scale are plain values that finish sets to 1
 * rather than to remembered ones.
 */
#include "battle/impacts/impact_ice_trap.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/effects/effects_manager.hpp"

namespace brindlemark {

/// Share of damage a character in an ice trap takes.
constexpr float TRAPPED_DAMAGE_FACTOR = 0.5f;

void ImpactIceTrap::start() {
    CharacterBehaviour* character = target();
    if (!character) return;
    hold();
    character->SetDamageFactor(TRAPPED_DAMAGE_FACTOR);
    character->SetTimeScale(0.0f);
    if (_services.Effects) {
        _snowFX = _services.Effects->CreateElementalEffect(*character, ESpecialDamageType::Ice);
        if (EffectRepeatScript* effect = _snowFX.Get()) effect->Init(_model.Duration);
    }
}

void ImpactIceTrap::finish() {
    release();
    if (CharacterBehaviour* character = target()) {
        character->SetDamageFactor(1.0f);
        character->SetTimeScale(1.0f);
    }
    // The effect is reached through a Ref and tested, as it may be gone before the trap ends.
    if (EffectRepeatScript* effect = _snowFX.Get()) effect->Hide();
}

void ImpactIceTrap::update(const ImpactModel&) {
    // The effect is re-armed with this impact's own Duration; the incoming model is not read.
    if (EffectRepeatScript* effect = _snowFX.Get()) effect->UpdateEffect(_model.Duration);
}

}  // namespace brindlemark
