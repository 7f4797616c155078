/*
 * Holds its character from start to finish and on each application sends a damage event built from
 * a fresh weapon model, in which only the damage is set.
 */
#include "battle/impacts/impact_coolness.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "foundation/events/character_damage_inflicted_event.hpp"
#include "foundation/events/event_service.hpp"

namespace brindlemark {

void ImpactCoolness::start() { hold(); }

void ImpactCoolness::apply() {
    CharacterBehaviour* character = target();
    if (!character || !_services.Events) return;
    WeaponModel weapon;
    // The fraction is cut off: an AdditionalValue of 4.8 hits for 4.
    weapon.Damage = static_cast<int>(_model.AdditionalValue);
    _services.Events->SendMessage(CharacterDamageInflictedEvent(character, weapon));
}

void ImpactCoolness::finish() { release(); }

}  // namespace brindlemark
