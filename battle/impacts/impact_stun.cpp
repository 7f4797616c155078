/*
 * Stuns a character by taking a hold on it and attaching a visual, both undone in finish().
 */
#include "battle/impacts/impact_stun.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/effects/effects_manager.hpp"

namespace brindlemark {

void ImpactStun::start() {
    // Taken before the effect, so the stun works without an effects manager.
    hold();
    if (CharacterBehaviour* character = target(); character && _services.Effects)
        _effectBehaviour = _services.Effects->CreatePersonalEffect(*character, "FxStun");
}

void ImpactStun::finish() {
    release();
    Delete();
}

void ImpactStun::Delete() {
    if (brindle::GameObject* effect = _effectBehaviour.Get()) EffectsManager::Release(*effect);
    // Clearing the ref keeps a repeated Delete() from releasing the effect twice.
    _effectBehaviour = nullptr;
}

}  // namespace brindlemark
