/*
 * Gives idle tower floors their attack orders while a battle runs. The state handler creates the
 * timer and the list of zones when a battle starts and discards both on any other state, so the
 * timer's presence is what switches Tick on. When the timer runs out, Tick collects the zones able
 * to act, shuffles them and stops after the first order.
 */
#include "battle/autobattle/autobattle_manager.hpp"

#include "battle/ai/squad_controller.hpp"
#include "battle/tower/defence_zone_behaviour.hpp"
#include "battle/tower/tower_controller_behaviour.hpp"
#include "battle/zones/battle_zone_behaviour.hpp"
#include "battle/zones/battle_zone_sector_behaviour.hpp"
#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/services/i_time_service.hpp"

namespace brindlemark {

AutobattleManager::AutobattleManager(TowerControllerBehaviour& tower, BattleZoneBehaviour& battleZone,
                                     EventService& eventService, const ITimeService& timeService)
    : _tower(tower), _battleZone(battleZone), _timeService(timeService), _subscriptions(eventService) {
    _subscriptions.Subscribe(this, &AutobattleManager::handleBattleStateChange);
}

std::unique_ptr<AutobattleManager> AutobattleManager::Create(brindle::Container& container) {
    return std::make_unique<AutobattleManager>(container.Resolve<TowerControllerBehaviour>(),
                                               container.Resolve<BattleZoneBehaviour>(),
                                               container.Resolve<EventService>(), container.Resolve<ITimeService>());
}

bool AutobattleManager::handleBattleStateChange(const BattleStateChangeEvent& message) {
    _battleState = message.State;
    if (message.State != EBattleState::Started) {
        _timer.reset();
        _zones.clear();
        return true;
    }
    _timer.emplace(_timeService, COOLDOWN);
    _zones.clear();
    // Gathered once per start: a floor this call leaves out gets no order from here until the next
    // battle begins.
    for (const auto& floor : _tower.GetFloorsWithCharacters())
        if (auto* zone = floor->GetComponent<DefenceZoneBehaviour>()) _zones.emplace_back(zone);
    return true;
}

void AutobattleManager::Tick() {
    if (!_timer) return;
    _timer->Update();
    if (!_timer->IsFinished()) return;

    std::vector<DefenceZoneBehaviour*> candidates;
    // A zone may have been destroyed since the battle started, so the reference is tested before
    // it is used.
    for (const auto& zone : _zones)
        if (zone && zone->State() != EDefenceZoneState::Attack && zone->HasAliveDefenders())
            candidates.push_back(zone.Get());
    brindle::Random& random = brindle::Random::Shared();
    random.Shuffle(candidates);
    for (DefenceZoneBehaviour* zone : candidates) {
        std::vector<BattleZoneSectorBehaviour*> targets;
        // Sectors are collected per squad, so two squads standing in one sector list it twice in
        // the draw.
        for (SquadController* squad : _battleZone.GetSquads()) {
            BattleZoneSectorBehaviour* sector = squad->Sector();
            if (!squad->IsMoving() && sector && zone->IsCanShoot(sector->Index) > 0) targets.push_back(sector);
        }
        // A floor with nothing to shoot at does not use up the turn; the next shuffled one is
        // tried.
        if (targets.empty()) continue;
        BattleZoneSectorBehaviour* target = targets[static_cast<size_t>(random.ElementIndex(targets))];
        zone->Attack(target->GetGameObject(), target->Index);
        break;
    }
    // Reached without an order too, so a fruitless search also waits a full COOLDOWN.
    _timer->Reset(0.0f, COOLDOWN);
}

}  // namespace brindlemark
