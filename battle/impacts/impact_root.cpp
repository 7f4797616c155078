/*
 * Roots a character by pairing a hold on it with two visuals. start() takes the hold and creates
 * the visuals, apply() turns each firing of the apply timer into a damage message, and finish()
 * gives the hold back before Delete() clears the visuals. Effects and character are re-read
 * through their refs on each use, so one that has vanished is skipped.
 */
#include "battle/impacts/impact_root.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/effects/effects_manager.hpp"
#include "engine/anim/animator.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/event_service.hpp"

namespace brindlemark {

void ImpactRoot::start() {
    CharacterBehaviour* character = target();
    if (!character) return;
    hold();
    // Checked after hold(), so without an effects manager the character is still held, just with
    // nothing shown.
    if (!_services.Effects) return;
    _fxRoot = _services.Effects->CreateSpellEffect(character->GetGameObject(), "Root");
    if (brindle::GameObject* root = _fxRoot.Get())
        if (auto* animator = root->GetComponent<brindle::Animator>()) animator->Play("Root_Show");
    _fxPosion = _services.Effects->CreateElementalEffect(*character, ESpecialDamageType::Poison);
    if (EffectRepeatScript* poison = _fxPosion.Get()) poison->Init(_model.Duration);
}

void ImpactRoot::apply() {
    CharacterBehaviour* character = target();
    if (!character || !_services.Events || _model.Value <= 0.0f) return;
    _services.Events->SendMessage(CharacterDamageInflictedEvent(character, _model));
}

void ImpactRoot::finish() {
    release();
    Delete();
}

// The incoming model is ignored: the aura restarts with this impact's own Duration, and the
// duration timer keeps running as it was.
void ImpactRoot::update(const ImpactModel&) {
    EffectRepeatScript* poison = _fxPosion.Get();
    CharacterBehaviour* character = target();
    if (!poison || !character) return;
    poison->UpdateEffect(_model.Duration);
    poison->GetTransform().SetParent(&character->GetTransform(), false);
    poison->GetTransform().SetLocalPosition({});
}

void ImpactRoot::Delete() {
    if (EffectRepeatScript* poison = _fxPosion.Get()) EffectsManager::Release(poison->GetGameObject());
    _fxPosion = nullptr;
    if (brindle::GameObject* root = _fxRoot.Get()) {
        // The roots stay where they grew and wither there; their own animation ends them.
        root->GetTransform().SetParent(nullptr, true);
        if (auto* animator = root->GetComponent<brindle::Animator>()) animator->Play("Root_Hide");
    }
    // With both refs cleared, a second Delete() finds nothing to release or animate.
    _fxRoot = nullptr;
}

}  // namespace brindlemark
