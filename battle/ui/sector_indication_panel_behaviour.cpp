/*
 * Lights the indicator of a floor's type while that floor attacks this panel's sector, and shows
 * weapon cooldowns. The sector is the panel's parent object, remembered in Awake, and a state
 * change counts as an attack here only if its target is that object. _zones holds the watched
 * floors: ObserveTowerZone adds them, a state change that is not an attack here drops them, and
 * the battle's end clears the rest. Cooldown ticks do not use the list.
 */
#include "battle/ui/sector_indication_panel_behaviour.hpp"

#include "battle/tower/defence_zone_behaviour.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/image.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/defence_zone_state_changed_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/weapon_cooldown_tick_event.hpp"
#include "foundation/models/enum_info.hpp"
#include "foundation/util/log_util.hpp"

#include <algorithm>

namespace brindlemark {
namespace {

const TowerZoneModel* recordOf(const brindle::GameObject& floor) {
    const auto* zone = floor.GetComponent<DefenceZoneBehaviour>();
    return zone ? zone->TowerZone() : nullptr;
}

}  // namespace

void SectorIndicationPanelBehaviour::Inject(brindle::Container& container) {
    Inject(container.Resolve<EventService>());
}

void SectorIndicationPanelBehaviour::Inject(EventService& events) {
    _subscriptions.emplace(events);
    _subscriptions->Subscribe(this, &SectorIndicationPanelBehaviour::handleBattleStateChange);
    _subscriptions->Subscribe(this, &SectorIndicationPanelBehaviour::handleDefenceZoneStateChanged);
    _subscriptions->Subscribe(this, &SectorIndicationPanelBehaviour::handleWeaponCooldownTick);
}

void SectorIndicationPanelBehaviour::Awake() {
    // A panel without a parent leaves _parent empty, and then no attack can match it.
    if (brindle::Transform* parent = GetTransform().Parent()) _parent = &parent->GetGameObject();
    hideAll();
}

void SectorIndicationPanelBehaviour::OnDestroy() {
    if (_subscriptions) _subscriptions->Dispose();
}

void SectorIndicationPanelBehaviour::ObserveTowerZone(brindle::GameObject& floor) {
    // Refs to floors that are gone are removed first, so they do not pile up. The address test
    // below then keeps a floor ordered here twice in the list only once.
    std::erase_if(_zones, [](const auto& zone) { return !zone; });
    if (std::none_of(_zones.begin(), _zones.end(), [&](const auto& zone) { return zone.Get() == &floor; }))
        _zones.emplace_back(&floor);
}

std::vector<brindle::Ref<brindle::GameObject>> SectorIndicationPanelBehaviour::WatchedFloors() const {
    std::vector<brindle::Ref<brindle::GameObject>> floors;
    // A floor may have gone since it was added and stays as an empty ref until the next
    // ObserveTowerZone, so empty refs are left out.
    for (const auto& zone : _zones)
        if (zone) floors.push_back(zone);
    return floors;
}

brindle::GameObject* SectorIndicationPanelBehaviour::indicatorFor(EZoneType type) const {
    switch (type) {
        case EZoneType::Rifle:
            return RifleIndicator.Get();
        case EZoneType::Bow:
            return BowsIndicator.Get();
        case EZoneType::Mortar:
            return MortarsIndicator.Get();
        case EZoneType::Ballista:
            return BallistaIndicator.Get();
    }
    return nullptr;
}

void SectorIndicationPanelBehaviour::hideAll() {
    for (EZoneType type : {EZoneType::Rifle, EZoneType::Bow, EZoneType::Mortar, EZoneType::Ballista})
        if (brindle::GameObject* indicator = indicatorFor(type)) indicator->SetActive(false);
}

bool SectorIndicationPanelBehaviour::handleBattleStateChange(const BattleStateChangeEvent& message) {
    // The start keeps _zones, so floors ordered here before it stay watched; any other state ends
    // the watch.
    if (message.State == EBattleState::Started) return true;
    _zones.clear();
    hideAll();
    return true;
}

bool SectorIndicationPanelBehaviour::handleDefenceZoneStateChanged(const DefenceZoneStateChangedEvent& message) {
    brindle::GameObject* floor = message.DefenceZone.Get();
    if (!floor) return true;
    // _parent is tested first because an empty target would otherwise equal an empty parent and
    // count as an attack here.
    const bool attacksHere =
        message.State == EDefenceZoneState::Attack && _parent && message.CurrentTarget.Get() == _parent.Get();
    // A floor only attacks a sector after being ordered onto it, and every order observes the floor first; watching
    // it here as well keeps the panel right for orders given without the sector (the autobattle's).
    if (attacksHere) ObserveTowerZone(*floor);
    // Searched only after ObserveTowerZone, which may erase from or grow the vector and so
    // invalidate an earlier iterator.
    auto watched = std::find_if(_zones.begin(), _zones.end(), [&](const auto& zone) { return zone.Get() == floor; });
    // A floor that is not watched and attacks elsewhere ends here, so it cannot hide an indicator
    // of this panel.
    if (watched == _zones.end()) return true;
    const TowerZoneModel* record = recordOf(*floor);
    brindle::GameObject* indicator = record ? indicatorFor(record->ZoneType) : nullptr;
    if (!indicator) {
        LogUtil::Debug("Can't set indicator for zone: {0}",
                       record ? std::string(EnumName(record->ZoneType)) : std::string("none"));
        // The list is kept right even without an indicator: a floor that no longer attacks here
        // leaves it, one that does stays.
        if (!attacksHere) _zones.erase(watched);
        return true;
    }
    if (attacksHere) {
        indicator->SetActive(true);
        return true;
    }
    _zones.erase(watched);
    indicator->SetActive(false);
    return true;
}

bool SectorIndicationPanelBehaviour::handleWeaponCooldownTick(WeaponCooldownTickEvent message) {
    brindle::Image* fill = nullptr;
    // No sector is compared, so each subscribed panel follows the ticks of both weapon types; a
    // tick for a rifle or bow floor leaves fill null and changes nothing.
    if (message.ZoneType == EZoneType::Mortar) fill = MortarsCooldown.Get();
    if (message.ZoneType == EZoneType::Ballista) fill = BallistaCooldown.Get();
    if (fill) fill->FillAmount = message.Percent;
    return true;
}

}  // namespace brindlemark
