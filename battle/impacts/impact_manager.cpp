/*
 * Owns the running impacts and decides whether a cast starts a new one, refreshes a running one or
 * is ignored. The cast methods add to _impacts and start the impact, Tick updates the list and
 * sweeps out what has finished, and the event handlers end impacts when a target dies or the
 * battle changes state. Impacts send damage events from inside Tick, so those handlers may run in
 * the middle of it; while _ticking is set, removed impacts are parked instead of destroyed.
 */
#include "battle/impacts/impact_manager.hpp"

#include "battle/ai/character_behaviour.hpp"
#include "battle/ai/squad_controller.hpp"
#include "battle/effects/effects_manager.hpp"
#include "battle/impacts/impact_attack_boost.hpp"
#include "battle/impacts/impact_coolness.hpp"
#include "battle/impacts/impact_elemental.hpp"
#include "battle/impacts/impact_heal.hpp"
#include "battle/impacts/impact_heal_heroes.hpp"
#include "battle/impacts/impact_ice_trap.hpp"
#include "battle/impacts/impact_root.hpp"
#include "battle/impacts/impact_stun.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "foundation/events/battle_state_change_event.hpp"
#include "foundation/events/character_dead_event.hpp"
#include "foundation/events/event_service.hpp"
#include "foundation/events/squad_destroyed_event.hpp"
#include "foundation/services/i_time_service.hpp"

#include <algorithm>

namespace brindlemark {

ImpactManager::ImpactManager(EventService& eventService, EffectsManager* effectsManager,
                             const ITimeService& timeService)
    : _timeService(timeService),
      _eventService(eventService),
      _effectsManager(effectsManager),
      _subscriptions(eventService) {
    _subscriptions.Subscribe(this, &ImpactManager::handleSquadDestroyedEvent);
    _subscriptions.Subscribe(this, &ImpactManager::handleCharacterDeadEvent);
    _subscriptions.Subscribe(this, &ImpactManager::handleBattleStateChangeEvent);
}

ImpactManager::~ImpactManager() { _subscriptions.Dispose(); }

// The effects manager is optional: without one the pointer is null, and impacts run without
// visuals.
std::unique_ptr<ImpactManager> ImpactManager::Create(brindle::Container& container) {
    return std::make_unique<ImpactManager>(container.Resolve<EventService>(), container.TryResolve<EffectsManager>(),
                                           container.Resolve<ITimeService>());
}

void ImpactManager::Dispose() { _subscriptions.Dispose(); }

std::unique_ptr<ImpactSingleBase> ImpactManager::makeSingle(const ImpactModel& model, CharacterBehaviour& target,
                                                            bool elemental) {
    // All single impacts get the same _holds, so a stun and an ice trap on one character are
    // counted together.
    const ImpactSingleServices services{&_timeService, &_eventService, _effectsManager, &_holds};
    // The elemental flag takes precedence, and Type is then not looked at.
    if (elemental) return std::make_unique<ImpactElemental>(model, target, services);
    switch (model.Type) {
        case EImpactType::Stun:
            return std::make_unique<ImpactStun>(model, target, services);
        case EImpactType::HealHeroes:
            return std::make_unique<ImpactHealHeroes>(model, target, services);
        case EImpactType::Coolness:
            return std::make_unique<ImpactCoolness>(model, target, services);
        case EImpactType::IceTrap:
            return std::make_unique<ImpactIceTrap>(model, target, services);
        case EImpactType::Root:
            return std::make_unique<ImpactRoot>(model, target, services);
        default:
            return std::make_unique<ImpactSingleBase>(model, target, services);
    }
}

std::unique_ptr<ImpactBase> ImpactManager::makeSquad(const ImpactModel& model, SquadController& target) {
    switch (model.Type) {
        case EImpactType::AttackBoost:
            return std::make_unique<ImpactAttackBoost>(model, target, _timeService, _eventService);
        case EImpactType::Heal:
            return std::make_unique<ImpactHeal>(model, target, _timeService, _eventService);
        default:
            // A type without its own class still runs its timers and announces its states, but
            // does nothing to the members.
            return std::make_unique<ImpactBase>(model, target, _timeService, _eventService);
    }
}

void ImpactManager::Cast(const ImpactModel& impactModel, const std::vector<SquadController*>& targets) {
    for (SquadController* squad : targets) Cast(impactModel, squad);
}

void ImpactManager::Cast(const ImpactModel& impact, const std::vector<ISquad*>& targets) {
    // A squad that is not a SquadController becomes null in the cast, and the overload below
    // ignores null.
    for (ISquad* squad : targets) Cast(impact, dynamic_cast<SquadController*>(squad));
}

void ImpactManager::Cast(const ImpactModel& impactModel, SquadController* target) {
    if (!target) return;
    // CheckTarget compares Object pointers, so the target is converted to that base before the
    // search.
    const brindle::Object* key = target;
    // A squad carries one impact of each Type: a repeated cast is dropped and the running one
    // keeps its time and values.
    for (const auto& impact : _impacts)
        if (impact->CheckTarget(key) && impact->GetModel().Type == impactModel.Type) return;
    std::unique_ptr<ImpactBase> impact = makeSquad(impactModel, *target);
    // The reference stays valid after the move below, since moving a unique_ptr does not move the
    // impact it owns.
    ImpactBase& started = *impact;
    _impacts.push_back(std::move(impact));
    // Start returns false when the squad is gone, and the entry just added is taken out again.
    if (!started.Start()) RemoveImpact(&started);
}

void ImpactManager::SingleCast(const ImpactModel& impactModel, CharacterBehaviour* target) {
    // A destroyed object may still be reachable through its pointer, but takes no new impact.
    if (!target || target->GetGameObject().IsDestroyed()) return;
    const brindle::Object* key = target;
    for (const auto& impact : _impacts)
        if (impact->CheckTarget(key) && impact->GetModel().Type == impactModel.Type) {
            // Unlike a squad cast, a repeat is passed on to the running impact, and its kind
            // decides what changes.
            impact->UpdateImpact(impactModel);
            return;
        }
    std::unique_ptr<ImpactSingleBase> impact = makeSingle(impactModel, *target, false);
    ImpactSingleBase& started = *impact;
    _impacts.push_back(std::move(impact));
    started.Start();
}

void ImpactManager::ElementalCast(const ImpactModel& impactModel, CharacterBehaviour* target) {
    if (!target || target->GetGameObject().IsDestroyed()) return;
    const brindle::Object* key = target;
    // The match is by Element rather than Type, so fire and poison can run on one character side
    // by side, while a second fire hit goes to the running impact.
    for (const auto& impact : _impacts)
        if (impact->CheckTarget(key) && impact->GetModel().Element == impactModel.Element) {
            impact->UpdateImpact(impactModel);
            return;
        }
    std::unique_ptr<ImpactSingleBase> impact = makeSingle(impactModel, *target, true);
    ImpactSingleBase& started = *impact;
    _impacts.push_back(std::move(impact));
    started.Start();
}

void ImpactManager::Tick() {
    // While the time service is not active, nothing is updated or swept out.
    if (!_timeService.Active()) return;
    // Damage dealt by an impact may kill its target, and the death handler takes that character's impacts out of
    // the list while this walk goes on. The walk follows the list as it stood at the start, skipping impacts taken
    // out meanwhile; those taken out are kept until the walk ends, since one of them may be the impact whose
    // update is running.
    _ticking = true;
    // Casts made during the walk may grow _impacts and move its storage, which the copied pointers
    // are not affected by. An impact added this way gets its first update in the next Tick.
    std::vector<IImpact*> order;
    order.reserve(_impacts.size());
    for (const auto& impact : _impacts) order.push_back(impact.get());
    for (IImpact* impact : order)
        if (std::find(_removed.begin(), _removed.end(), impact) == _removed.end()) impact->Update();
    _ticking = false;
    _removed.clear();
    // The parked impacts are destroyed here, when none of their updates is still on the call
    // stack.
    _graveyard.clear();
    std::erase_if(_impacts, [](const auto& impact) { return impact->IsFinished(); });
}

// Takes an impact out without its finishing work; a pointer that is not in the list is ignored.
void ImpactManager::RemoveImpact(const IImpact* impact) {
    auto it = std::find_if(_impacts.begin(), _impacts.end(), [&](const auto& p) { return p.get() == impact; });
    if (it == _impacts.end()) return;
    if (_ticking) {
        // The raw pointer is noted before the move, which leaves the list entry empty. Tick uses
        // it to skip the impact if its turn has not come yet.
        _removed.push_back(it->get());
        _graveyard.push_back(std::move(*it));
    }
    // Outside a Tick this destroys the impact at once; during one it removes just the emptied
    // entry.
    _impacts.erase(it);
}

void ImpactManager::deleteImpactsOf(const brindle::Object* target) {
    // The matches are collected first, because RemoveImpact erases from _impacts and would
    // invalidate a loop over it.
    std::vector<IImpact*> doomed;
    for (const auto& impact : _impacts)
        if (impact->CheckTarget(target)) doomed.push_back(impact.get());
    for (IImpact* impact : doomed) {
        // Delete has to come before the removal, which may destroy the impact.
        impact->Delete();
        RemoveImpact(impact);
    }
}

bool ImpactManager::handleCharacterDeadEvent(const CharacterDeadEvent& message) {
    const brindle::GameObject* object = message.Character.Get();
    if (!object) return true;
    // The event names a game object, but single impacts are matched by their CharacterBehaviour,
    // so the component is looked up first.
    if (const CharacterBehaviour* character = object->GetComponent<CharacterBehaviour>()) deleteImpactsOf(character);
    return true;
}

bool ImpactManager::handleSquadDestroyedEvent(const SquadDestroyedEvent& message) {
    if (const SquadController* squad = message.Squad.Get()) deleteImpactsOf(squad);
    return true;
}

bool ImpactManager::handleBattleStateChangeEvent(const BattleStateChangeEvent&) {
    // Every state change, a battle start included, ends what is left of the last battle.
    std::vector<std::unique_ptr<IImpact>> ending = std::move(_impacts);
    _impacts.clear();
    for (const auto& impact : ending) impact->Finish();
    // The counts are cleared after the finishing work, which still needs them: without an entry,
    // CharacterHolds::Release would leave its character stunned.
    _holds.Clear();
    // If the state changed during a Tick, one of these impacts may be the one now updating.
    // Parking them keeps it alive and makes the walk skip the rest; otherwise they are destroyed
    // on return.
    if (_ticking)
        for (auto& impact : ending) {
            _removed.push_back(impact.get());
            _graveyard.push_back(std::move(impact));
        }
    return true;
}

}  // namespace brindlemark
