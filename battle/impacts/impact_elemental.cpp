/*
 * Shows an element's aura on one character, sends its damage as events and, for Ice, lowers the
 * character's speed. _changedSpeed remembers how much was taken from the model's Speed, so that
 * finish and update can give back exactly that amount. A repeated hit arrives through update and
 * changes this impact instead of adding another.
 */
#include "battle/impacts/impact_elemental.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/effects/effects_manager.hpp"
#include "engine/scene/transform.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/event_service.hpp"

namespace brindlemark {

void ImpactElemental::slow(float fraction) {
    CharacterBehaviour* character = target();
    if (!character || !character->ModelPtr()) return;
    CharacterModel& model = character->Model();
    // The share is taken from ConstantSpeed, not from the current Speed, so earlier changes to
    // Speed do not alter it: 40 with a fraction of 0.25 takes off 10.
    _changedSpeed = model.ConstantSpeed * fraction;
    model.Speed -= _changedSpeed;
    character->SetTimeScale(fraction);
}

void ImpactElemental::start() {
    CharacterBehaviour* character = target();
    if (!character) return;
    if (_model.Element == ESpecialDamageType::Ice) slow(_model.AdditionalValue);
    if (_services.Effects) {
        _myEffect = _services.Effects->CreateElementalEffect(*character, _model.Element);
        if (EffectRepeatScript* effect = _myEffect.Get()) effect->Init(_model.Duration);
    }
}

void ImpactElemental::apply() {
    CharacterBehaviour* character = target();
    // An impact whose Value is zero or less can still slow and show its aura, but sends no damage.
    if (!character || !_services.Events || _model.Value <= 0.0f) return;
    _services.Events->SendMessage(CharacterDamageInflictedEvent(character, _model));
}

void ImpactElemental::finish() {
    if (_model.Element == ESpecialDamageType::Ice)
        if (CharacterBehaviour* character = target(); character && character->ModelPtr()) {
            // The taken amount is added back rather than an old speed restored, so changes others
            // made to Speed in the meantime survive.
            character->Model().Speed += _changedSpeed;
            _changedSpeed = 0.0f;
            character->SetTimeScale(1.0f);
        }
    if (EffectRepeatScript* effect = _myEffect.Get()) effect->HideAndDestroy();
}

void ImpactElemental::update(const ImpactModel& model) {
    _duration.emplace(*_services.TimeService, model.Duration);
    // Damage adds up over repeated hits: a Value of 5 hit again with 3 deals 8 per application.
    _model.Value += model.Value;
    if (_model.AdditionalValue != model.AdditionalValue) {
        if (_model.Element == ESpecialDamageType::Ice)
            if (CharacterBehaviour* character = target(); character && character->ModelPtr()) {
                // The old slowdown is given back before the new one is taken, or the two would
                // stack. With a ConstantSpeed and Speed of 40, going from 0.25 to 0.5 moves Speed
                // from 30 back to 40 and then to 20.
                character->Model().Speed += _changedSpeed;
                slow(model.AdditionalValue);
            }
        _model.AdditionalValue = model.AdditionalValue;
    }
    EffectRepeatScript* effect = _myEffect.Get();
    CharacterBehaviour* character = target();
    if (!effect || !character) return;
    effect->UpdateEffect(_model.Duration);
    // The aura is attached again and put at the character's local origin, wherever it was before.
    effect->GetTransform().SetParent(&character->GetTransform(), false);
    effect->GetTransform().SetLocalPosition({});
}

void ImpactElemental::Delete() {
    if (EffectRepeatScript* effect = _myEffect.Get()) effect->Hide();
}

}  // namespace brindlemark
