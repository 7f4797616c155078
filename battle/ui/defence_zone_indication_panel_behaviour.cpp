/*
 * Switches a floor's sign on and off in reply to battle events and picks its sprites by the
 * floor's type. Inject has to run before SetDefenceZone for sprites to be set, since that call
 * leaves early without a sprite library. The handlers share _battleStarted: the battle state sets
 * it, floor state changes switch the sign only while it is true, and a death can only hide the
 * sign. The floor is kept as an object and its component is looked up at each use, so a missing
 * floor reads as null.
 */
#include "battle/ui/defence_zone_indication_panel_behaviour.hpp"

#include "battle/tower/defence_zone_behaviour.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite_library.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/defence_zone_state_changed_event.hpp"
#include "foundation/events/event_service.hpp"

namespace brindlemark {

void DefenceZoneIndicationPanelBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<EventService>(), container.TryResolve<brindle::SpriteLibrary>());
}

void DefenceZoneIndicationPanelBehaviour::Inject(EventService& events, brindle::SpriteLibrary* sprites) {
    _sprites = sprites;
    _subscriptions.emplace(events);
    _subscriptions->Subscribe(this, &DefenceZoneIndicationPanelBehaviour::handleBattleStateChange);
    _subscriptions->Subscribe(this, &DefenceZoneIndicationPanelBehaviour::handleDefenceZoneStateChanged);
    _subscriptions->Subscribe(this, &DefenceZoneIndicationPanelBehaviour::handleCharacterDead);
}

void DefenceZoneIndicationPanelBehaviour::Awake() {
    showIndicator(false);
    if (brindle::SpriteRenderer* critical = Critical.Get()) critical->SetEnabled(false);
}

void DefenceZoneIndicationPanelBehaviour::OnDestroy() {
    // The holder exists only once Inject has run; a component destroyed before that has nothing to
    // dispose.
    if (_subscriptions) _subscriptions->Dispose();
}

DefenceZoneBehaviour* DefenceZoneIndicationPanelBehaviour::floor() const {
    brindle::GameObject* object = _defenceZone.Get();
    return object ? object->GetComponent<DefenceZoneBehaviour>() : nullptr;
}

void DefenceZoneIndicationPanelBehaviour::SetDefenceZone(brindle::GameObject* object) {
    _defenceZone = object;
    const DefenceZoneBehaviour* zone = floor();
    const TowerZoneModel* record = zone ? zone->TowerZone() : nullptr;
    // The floor is already stored at this point, so without a record or a library the sign still
    // follows it, with the sprites it had.
    if (!record || !_sprites) return;
    const std::string* indicator = nullptr;
    const std::string* critical = nullptr;
    switch (record->ZoneType) {
        case EZoneType::Bow:
            indicator = &BowsIndicator;
            critical = &CriticalBowsIndicator;
            break;
        case EZoneType::Rifle:
            indicator = &RifleIndicator;
            critical = &CriticalRifleIndicator;
            break;
        // Ballista and mortar floors have no critical key, so critical stays null and that
        // renderer keeps its sprite.
        case EZoneType::Ballista:
            indicator = &BallistaIndicator;
            break;
        case EZoneType::Mortar:
            indicator = &MortarIndicator;
            break;
    }
    if (brindle::SpriteRenderer* renderer = Indicator.Get(); renderer && indicator && !indicator->empty())
        renderer->SetSprite(*indicator, *_sprites);
    if (brindle::SpriteRenderer* renderer = Critical.Get(); renderer && critical && !critical->empty())
        renderer->SetSprite(*critical, *_sprites);
}

bool DefenceZoneIndicationPanelBehaviour::IndicatorShown() const {
    const brindle::SpriteRenderer* renderer = Indicator.Get();
    return renderer && renderer->Enabled();
}

void DefenceZoneIndicationPanelBehaviour::showIndicator(bool visible) {
    if (brindle::SpriteRenderer* renderer = Indicator.Get()) renderer->SetEnabled(visible);
}

bool DefenceZoneIndicationPanelBehaviour::handleBattleStateChange(const BattleStateChangeEvent& message) {
    _battleStarted = message.State == EBattleState::Started;
    if (_battleStarted) {
        const DefenceZoneBehaviour* zone = floor();
        // The sign shows at the start without waiting for a floor state change; a missing floor
        // counts as one without defenders.
        showIndicator(zone && zone->HasAliveDefenders());
        return true;
    }
    showIndicator(false);
    if (brindle::SpriteRenderer* critical = Critical.Get()) critical->SetEnabled(false);
    return true;
}

bool DefenceZoneIndicationPanelBehaviour::handleDefenceZoneStateChanged(const DefenceZoneStateChangedEvent& message) {
    // The stored floor is tested for being set because two empty refs would compare equal, and a
    // message without a floor would then pass.
    if (!_battleStarted || !_defenceZone || message.DefenceZone.Get() != _defenceZone.Get()) return true;
    showIndicator(message.State != EDefenceZoneState::Attack);
    return true;
}

// The message is not read: the floor itself is asked, so deaths on other floors leave this sign
// alone while its own floor has a living defender.
bool DefenceZoneIndicationPanelBehaviour::handleCharacterDead(const CharacterDeadEvent&) {
    const DefenceZoneBehaviour* zone = floor();
    if (_battleStarted && zone && !zone->HasAliveDefenders()) showIndicator(false);
    return true;
}

}  // namespace brindlemark
